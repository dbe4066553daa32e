#pragma once

// The leak checker runs at process exit, after the framework has closed its X display and the OpenGL driver has
// been unloaded: what the driver's globals still held then looks leaked, from frames no library name can match.
// Call once a context exists: it keeps the driver's libraries loaded to the end, so their memory stays reachable.
void keepGLDriverLoaded();

#pragma once

// The leak checker runs at process exit, after the framework has closed its X display and the OpenGL driver has
// been unloaded: what the driver's globals still held then looks leaked, from frames no library name can match.
// Call after the tests, before the framework shuts down (the test main does): it keeps a driver that a window
// brought in loaded to the end, so its memory stays reachable.
void keepGLDriverLoaded();

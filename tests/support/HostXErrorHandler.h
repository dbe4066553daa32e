#pragma once

// A plug-in's host installs its own X error handler, and the framework installs none inside a plug-in. A test
// process that plays host must do the same, or the first harmless X error ends it: on a bare X server without a
// window manager the framework asks for window properties under atoms that do not exist yet. Call before the
// first window goes on the desktop; errors are then ignored, as hosts and the framework's own applications do.
void installHostXErrorHandler();

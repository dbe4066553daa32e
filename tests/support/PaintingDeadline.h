#pragma once

// How long a test lets a window take to be drawn again once it is shown, given the time the plug-in needs in the
// optimised build. The framework paints the face in software on the message thread, and a display frame waits for
// that thread, so a paint of the whole face that follows the window's exposure holds up the first frame too. The
// sanitizers make that paint several times slower (about 150 to 300 ms under the thread checker), though the
// plug-in sees the window shown just as soon.
constexpr int paintingDeadlineMs (int optimisedMs)
{
#if defined(__SANITIZE_THREAD__)
    return optimisedMs * 5;
#elif defined(__SANITIZE_ADDRESS__)
    return optimisedMs * 5 / 2;
#else
    return optimisedMs;
#endif
}

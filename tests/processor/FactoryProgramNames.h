#pragma once

// The 64 factory programs as a host lists them: sorted by category, then by name, which gives their numbers.
inline const char* const factoryProgramNames[64] = {
    "Church Ambience", "Concert Bright", "Concert Hall", "Domed Room", "Empty Apartment", "Guitar Room",
    "Hall - Bright", "Hall - Damped", "Hall - Echo", "Huge Cathedral", "Museum Tour", "Office", "Room",
    "Room - Bright", "Room - damped", "Room - small", "Shiny corridor", "Tiled Bathroom", "Venue",
    "Echo Harp", "Glass Forest", "Indoor Pool Area", "Lifting Air", "Lush Choir Pad", "Massive cave", "Metal room",
    "Multi-story Carpark", "Near Wall Reflection", "Piano Classic", "Somewhere voice", "Sports Field",
    "Staccato Chords", "Stairwell", "Super Narrow", "Tunnels", "Vocal Floater", "Vocal Mono Drift", "Wool Caverns",
    "Bass Flypass", "Drone Maker", "Gated", "Gated Kick", "Gated Spin-out", "Gated Trip", "Haunted Hallways",
    "Horror load", "Kick Delay", "Late Mid", "Metal Clang Repeater", "Metal Robot Vox", "Pipe Walker", "Quirkle",
    "Reveal", "Reveal Echoes", "Rolling Sea", "Sci-fi Space", "Shutters", "Sizzle Electric", "Sizzle Splash",
    "Slap back", "Spooky Cut-off", "Start your Engines", "Tarnwick Full", "Tiny in a Box",
};

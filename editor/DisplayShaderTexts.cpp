#include "editor/DisplayShaderTexts.h"

// The resource files are framed as raw string literals so that one copy of each text serves both uses.
const char* const DisplayShaderTexts::vertex =
#include "resources/display.vert"
    ;

const char* const DisplayShaderTexts::fragment =
#include "resources/display.frag"
    ;

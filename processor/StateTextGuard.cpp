#include "processor/StateTextGuard.h"

#include <cstring>

namespace
{
// An XML declaration and one element need two tags; the margin leaves room for elements with a few children.
constexpr std::size_t maximumTags = 64;
} // namespace

bool isSafeStateText (const void* data, std::size_t numBytes)
{
    if (data == nullptr)
        return false;

    // '<' never occurs inside a multi-byte UTF-8 sequence, so counting bytes counts tags.
    const auto* bytes = static_cast<const char*> (data);
    std::size_t tags = 0;
    for (std::size_t i = 0; i < numBytes; ++i)
    {
        if (bytes[i] != '<')
            continue;
        if (++tags > maximumTags)
            return false;
        if (i + 1 < numBytes && bytes[i + 1] == '!')
            return false;
    }
    return true;
}

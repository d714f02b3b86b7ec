#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrevo::test {

// Each part appears in the text after the one before it: the figures of an
// output in their order, without restating its spacing.
inline void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t from = 0;
    for (const std::string& part : parts) {
        const std::size_t at = text.find(part, from);
        EXPECT_NE(at, std::string::npos) << "'" << part << "' not after offset " << from << " in\n"
                                         << text;
        if (at != std::string::npos) {
            from = at + part.size();
        }
    }
}

} // namespace ostrevo::test

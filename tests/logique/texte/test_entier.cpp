/*
 * Checks that StrToInt and EssaiStrToInt read decimal or '$'/'x'/'X' hexadecimal 32-bit integers,
 * and that every rejected text raises EConversion with a message quoting that text.
 */
#include <gtest/gtest.h>

#include "texte/entier.h"
#include "texte/erreurs.h"

using namespace krt;

TEST(StrToInt, FormesAcceptees) {
    struct Cas {
        const char* texte;
        std::int32_t attendu;
    };
    // Leading spaces, a '+' or '-' sign before either base, and leading zeros are accepted;
    // "$FFFFFFFF" shows hexadecimal wrapping to -1 across all 32 bits, and the last two rows are
    // the int32 limits.
    const Cas cas[] = {
        {"0", 0},
        {"30", 30},
        {" 30", 30},
        {"   -7", -7},
        {"+12", 12},
        {"007", 7},
        {"$1F", 31},
        {"x10", 16},
        {"X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cas) EXPECT_EQ(StrToInt(c.texte), c.attendu) << c.texte;
}

TEST(StrToInt, FormesRefuseesAvecLeMessage) {
    // Trailing or tab whitespace, a lone sign or '$', the "0x" prefix, separators and values one
    // past either limit are all refused.
    const char* cas[] = {"",           " ",           "30 ",        "3O",   "-",   "$",  "1.5",
                         "2147483648", "-2147483649", "$100000000", "0x10", "\t3", "1,2"};
    for (const char* texte : cas) {
        // EssaiStrToInt must refuse exactly the texts that make StrToInt throw.
        EXPECT_FALSE(EssaiStrToInt(texte).has_value()) << texte;
        try {
            StrToInt(texte);
            ADD_FAILURE() << texte;
        } catch (const EConversion& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(texte) + "' n'est pas une valeur enti\xE8re correcte");
        }
    }
}

/*
 * Tests line splitting and joining, the line reader, the comma-field helpers and the round trip
 * between Windows-1252 and UTF-8.
 */
#include <gtest/gtest.h>

#include "texte/champs.h"
#include "texte/cp1252.h"
#include "texte/lignes.h"

using namespace krt;

TEST(Lignes, CrLfEtLfSeul) {
    EXPECT_EQ(DecouperLignes("a\r\nb\nc"), (TLignes{"a", "b", "c"}));
    // A final CRLF ends the last line without starting an empty one, but a blank line before it is
    // kept.
    EXPECT_EQ(DecouperLignes("a\r\n\r\n"), (TLignes{"a", ""}));
    // A lone CR is not a line break and stays inside the line.
    EXPECT_EQ(DecouperLignes("a\rb\r\n"), (TLignes{"a\rb"}));
    EXPECT_TRUE(DecouperLignes("").empty());
    EXPECT_EQ(JoindreLignes({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(Lignes, LecteurNeDepassePasLaFin) {
    TLecteurLignes l({"un"});
    std::string s;
    EXPECT_TRUE(l.Suivante(s));
    EXPECT_EQ(s, "un");
    EXPECT_FALSE(l.Suivante(s));
    EXPECT_FALSE(l.Suivante(s));
    // Once the end is reached, Suivante keeps returning false and leaves the output string empty.
    EXPECT_TRUE(s.empty());
}

TEST(Champs, ChampsEtDepilage) {
    // Fields are counted from 1 and separated by commas; the first field keeps its "key=" part,
    // and a field past the end is empty.
    EXPECT_EQ(Champ("Jeu_dur=10,0,0,0,0,10", 1), "Jeu_dur=10");
    EXPECT_EQ(Champ("Jeu_dur=10,0,0,0,0,10", 6), "10");
    EXPECT_EQ(Champ("a,b", 3), "");
    EXPECT_EQ(ResteDepuisChamp("joueur=Durand,GB,7", 2), "GB,7");
    std::string_view reste = "7,8,";
    EXPECT_EQ(AvantVirgule(reste), "7");
    // Each RetirerChamp drops one field with its comma; on an already empty view it returns false.
    EXPECT_TRUE(RetirerChamp(reste));
    EXPECT_TRUE(RetirerChamp(reste));
    EXPECT_EQ(reste, "");
    EXPECT_FALSE(RetirerChamp(reste));
    EXPECT_EQ(ApresPremier("Penalty=Martin=X", '='), "Martin=X");
    // Without the separator, ApresPremier returns the whole text.
    EXPECT_EQ(ApresPremier("sans egal", '='), "sans egal");
}

TEST(Cp1252, LesCentCinquanteSixOctetsFontLAllerRetour) {
    std::string tous;
    for (int b = 0; b < 256; ++b) tous += static_cast<char>(b);
    EXPECT_EQ(Utf8VersCp1252(Cp1252VersUtf8(tous)), tous);
    EXPECT_EQ(Ansi("Journée=€"),
              "Journ\xE9"
              "e=\x80");
    // A character with no Windows-1252 form becomes '?'.
    EXPECT_EQ(Utf8VersCp1252("日"), "?");
}

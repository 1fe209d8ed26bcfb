// Le décodage des fichiers écrits ailleurs : détection, Windows-1252 intact, aller-retour
// de chaque codage, erreurs qui nomment le fichier et la ligne.
#include <gtest/gtest.h>

#include <string>

#include "logique/codages_essai.h"
#include "texte/codage.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"

using namespace krt;
using namespace krt::essai;

namespace {

// octets is the raw file content; attendu is the encoding DetecterCodage must return.
struct TCasDetection {
    const char* nom;
    std::string octets;
    TCodage attendu;
};

class Detection : public testing::TestWithParam<TCasDetection> {};

TEST_P(Detection, CodageReconnu) { EXPECT_EQ(DetecterCodage(GetParam().octets), GetParam().attendu); }

// UTF-8 is chosen only when the whole text is valid and holds a multibyte sequence: empty or
// ASCII-only text, a truncated sequence, an overlong form, a surrogate, a code point past 10FFFF,
// or an invalid byte after valid ones, all give Windows-1252. A byte order mark decides alone,
// even with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Codage, Detection,
    testing::Values(TCasDetection{"Vide", "", TCodage::Windows1252},
                    TCasDetection{"ToutAscii", "[GENERAL]\r\nNom_Champ=D1\r\n", TCodage::Windows1252},
                    TCasDetection{"AccentWindows1252",
                                  "Journ\xE9"
                                  "e=12\r\n",
                                  TCodage::Windows1252},
                    TCasDetection{"AccentUtf8",
                                  "Journ\xC3\xA9"
                                  "e=12\r\n",
                                  TCodage::Utf8},
                    TCasDetection{"Utf8PuisOctetWindows1252",
                                  "Journ\xC3\xA9"
                                  "e \xE9t\xE9\r\n",
                                  TCodage::Windows1252},
                    TCasDetection{"Utf8TronqueEnFin", "Journ\xC3", TCodage::Windows1252},
                    TCasDetection{"FormeTropLongue", "\xC0\xAF\xC3\xA9", TCodage::Windows1252},
                    TCasDetection{"DemiPaireEnUtf8", "\xED\xA0\x80\xC3\xA9", TCodage::Windows1252},
                    TCasDetection{"AuDelaDe10FFFF", "\xF4\x90\x80\x80\xC3\xA9", TCodage::Windows1252},
                    TCasDetection{"QuatreOctetsValides", "\xF0\x9F\x98\x80", TCodage::Utf8},
                    // Deux octets Windows-1252 qui forment par hasard de l'UTF-8 valide : lus en UTF-8.
                    TCasDetection{"Windows1252QuiEstDeLUtf8Valide", "\xC3\xA9", TCodage::Utf8},
                    TCasDetection{"MarqueUtf8Seule", "\xEF\xBB\xBF", TCodage::Utf8Marque},
                    TCasDetection{"MarqueUtf8PuisAscii", "\xEF\xBB\xBF[GENERAL]\r\n", TCodage::Utf8Marque},
                    TCasDetection{"MarqueUtf16LE", std::string("\xFF\xFE[\0", 4), TCodage::Utf16LE},
                    TCasDetection{"MarqueUtf16BE", std::string("\xFE\xFF\0[", 4), TCodage::Utf16BE}),
    [](const testing::TestParamInfo<TCasDetection>& info) { return std::string(info.param.nom); });

// Tout texte qui n'est pas de l'UTF-8 valide à plusieurs octets, ni marqué, reste tel quel.
TEST(Codage, Windows1252JamaisChange) {
    // All 256 byte values together are not valid UTF-8, so they come back as Windows-1252 with
    // every byte intact.
    std::string tous;
    for (int b = 0; b < 256; ++b) tous += static_cast<char>(b);
    const TTexteDecode t = DecoderTexte(tous, "f");
    EXPECT_EQ(t.Codage, TCodage::Windows1252);
    EXPECT_EQ(t.Octets, tous);
    // A lone high byte between ASCII letters cannot complete a UTF-8 sequence, so each such line
    // must decode unchanged.
    for (int b = 0x80; b < 0x100; ++b) {
        const std::string texte = std::string("joueur=Gu") + static_cast<char>(b) + "rin,AV\r\n";
        EXPECT_EQ(DecoderTexte(texte, "f").Octets, texte) << b;
    }
}

// Chaque octet Windows-1252 (les cinq non définis compris) écrit dans chaque codage se
// relit tel quel ; l'écriture est celle d'iconv pour les octets qu'iconv connaît.
TEST(Codage, AllerRetourDeChaqueCodage) {
    // Byte 0 is left out of both strings; definis also drops the five bytes named in the comment
    // above, since only definis is compared with Recoder.
    std::string tous, definis;
    for (int b = 1; b < 256; ++b) {
        tous += static_cast<char>(b);
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) definis += static_cast<char>(b);
    }
    for (const TCodage c : kTousCodages) {
        SCOPED_TRACE(NomCodage(c));
        // CoderTexte must match Recoder, the iconv reference, for every defined byte.
        EXPECT_EQ(CoderTexte(definis, c), Recoder(definis, c));
        // Encoding then decoding must return the original bytes and detect the same encoding; for
        // Utf8 this holds because the high bytes encode as multibyte sequences.
        const TTexteDecode relu = DecoderTexte(CoderTexte(tous, c), "f");
        EXPECT_EQ(relu.Octets, tous);
        EXPECT_EQ(relu.Codage, c);
        // Sans accent, l'UTF-8 sans marque est de l'ASCII : il se relit en Windows-1252, à l'identique.
        const TTexteDecode ascii = DecoderTexte(CoderTexte("[GENERAL]\r\n", c), "f");
        EXPECT_EQ(ascii.Octets, "[GENERAL]\r\n");
        EXPECT_EQ(ascii.Codage, c == TCodage::Utf8 ? TCodage::Windows1252 : c);
    }
}

// message is UTF-8, while what() is Windows-1252 and is converted before comparison.
struct TCasErreur {
    const char* nom;
    std::string octets;
    const char* message;  // en UTF-8
};

class ErreurDeCodage : public testing::TestWithParam<TCasErreur> {};

// Each case must throw EFormat; returning normally fails, and the message must carry the full path
// and a 1-based line number.
TEST_P(ErreurDeCodage, NommeLeFichierEtLaLigne) {
    try {
        DecoderTexte(GetParam().octets, "/championnat/equipe07.bsn");
        FAIL() << "pas d'erreur";
    } catch (const EFormat& e) {
        EXPECT_EQ(Cp1252VersUtf8(e.what()), GetParam().message);
    }
}

const std::string kDebut = "[Joueur_2]\r\njoueur=Lef\xC3\xA8vre,GB\r\n";

// A character with no Windows-1252 byte is named by its code point, a UTF-16 surrogate pair being
// combined first; a bare "\n" ends a line like "\r\n", and the byte order mark adds no line.
// Invalid UTF-8 after a UTF-8 mark is an error, not a fallback, and in UTF-16 an odd byte count or
// an unpaired surrogate is reported as malformed.
INSTANTIATE_TEST_SUITE_P(
    Codage, ErreurDeCodage,
    testing::Values(TCasErreur{"LettreHorsWindows1252EnUtf8", kDebut + "[Joueur_3]\njoueur=\xC5\x81ukasz,AV\r\n",
                               "Caractère U+0141 sans équivalent en Windows-1252 à la ligne 4 du fichier "
                               "/championnat/equipe07.bsn"},
                    TCasErreur{"LettreHorsWindows1252AvecMarque", "\xEF\xBB\xBFjoueur=\xC5\x81ukasz,AV\r\n",
                               "Caractère U+0141 sans équivalent en Windows-1252 à la ligne 1 du fichier "
                               "/championnat/equipe07.bsn"},
                    TCasErreur{"ControleC1SansOctetWindows1252",
                               "Journ\xC3\xA9"
                               "e\r\n\xC2\x80",
                               "Caractère U+0080 sans équivalent en Windows-1252 à la ligne 2 du fichier "
                               "/championnat/equipe07.bsn"},
                    TCasErreur{"LettreHorsWindows1252EnUtf16LE",
                               std::string("\xFF\xFE"
                                           "a\0\n\0\x41\x01",
                                           8),
                               "Caractère U+0141 sans équivalent en Windows-1252 à la ligne 2 du fichier "
                               "/championnat/equipe07.bsn"},
                    TCasErreur{"PaireEnUtf16BE", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6),
                               "Caractère U+1F600 sans équivalent en Windows-1252 à la ligne 1 du fichier "
                               "/championnat/equipe07.bsn"},
                    TCasErreur{"Windows1252ApresMarqueUtf8",
                               "\xEF\xBB\xBF[GENERAL]\r\nNom_Equipe=Racing C\xF4te Sud\r\n",
                               "Texte UTF-8 mal formé à la ligne 2 du fichier /championnat/equipe07.bsn"},
                    TCasErreur{"Utf16NombreImpairDOctets",
                               std::string("\xFF\xFE"
                                           "a\0\n\0b",
                                           7),
                               "Texte UTF-16 mal formé à la ligne 2 du fichier /championnat/equipe07.bsn"},
                    TCasErreur{"Utf16DemiPaireHauteEnFin",
                               std::string("\xFF\xFE"
                                           "a\0\x3D\xD8",
                                           6),
                               "Texte UTF-16 mal formé à la ligne 1 du fichier /championnat/equipe07.bsn"},
                    TCasErreur{"Utf16DemiPaireHauteSansSuite",
                               std::string("\xFF\xFE\x3D\xD8"
                                           "a\0",
                                           6),
                               "Texte UTF-16 mal formé à la ligne 1 du fichier /championnat/equipe07.bsn"},
                    TCasErreur{"Utf16DemiPaireBasseSeule", std::string("\xFE\xFF\xDE\x00", 4),
                               "Texte UTF-16 mal formé à la ligne 1 du fichier /championnat/equipe07.bsn"}),
    [](const testing::TestParamInfo<TCasErreur>& info) { return std::string(info.param.nom); });

}  // namespace

// krt.ini et krtmess.ini écrits ailleurs en UTF-8 ou UTF-16 : lus comme le Windows-1252,
// réécrits dans leur propre codage, seules les lignes visées changeant.
#include <gtest/gtest.h>

#include <string>

#include "config/ini.h"
#include "logique/codages_essai.h"
#include "logique/panne_fichiers.h"
#include "mail/courrier.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

using namespace krt;
using namespace krt::essai;

namespace {

// Un krt.ini avec des accents hors des lignes réécrites (ils doivent rester tels quels).
const std::string kIni =
    "[CHAMP]\r\nD1\r\n[REP]\r\n/krt/\r\n[JOURNEE]\r\nJ,12,./,./,11,\r\n[SUJET]\r\nKRT - CR\r\n[FIN]\r\n"
    "[MAIL]\r\n00,\"Arbitre\",arbitre@x.org,\r\n12,\"Olympique V\xE9t\xE9ran\",v@x.org,\r\n[FIN MAIL]\r\n"
    "[FATIGUE]\r\n10,9,8,7,6,5,4,\r\n";

TValeursJournee Ete() { return {Ansi("Coupe d'été"), "/krt/", "C", "3", "./", "./", "2"}; }

class CodagesReecriture : public testing::TestWithParam<TCodage> {
protected:
    void SetUp() override { p_.RepIni = d_.Dossier(); }
    TDossierTemporaire d_;
    TParametres p_;
};

// Chaque réécriture de krt.ini (journée, valeur mail, section insérée) garde le codage lu.
TEST_P(CodagesReecriture, KrtIniGardeSonCodage) {
    const TCodage c = GetParam();
    d_.Ecrire("krt.ini", Recoder(kIni, c));
    LitIni(p_);
    EXPECT_EQ(p_.Championnat, "D1");
    EXPECT_EQ(p_.NumJournee, "12");
    p_.RepIni = d_.Dossier();  // le [REP] du fichier désigne un dossier qui n'existe pas
    EXPECT_EQ(AdresseArbitre(p_)->Adresse, "arbitre@x.org");

    Modini(p_, Ete());
    ChangeConf(p_, "[SUJET]", Ansi("Résultats"));
    ChangeConf(p_, "[REPONSE]", "r@x.org");
    std::string attendu = kIni;
    attendu.replace(attendu.find("D1"), 2, "Coupe d'\xE9t\xE9");
    attendu.replace(attendu.find("J,12,./,./,11,"), 14, "C,3,./,./,2,");
    attendu.replace(attendu.find("KRT - CR"), 8, "R\xE9sultats");
    attendu.replace(attendu.find("[FIN]\r\n"), 0, "[REPONSE]\r\nr@x.org\r\n\r\n");
    EXPECT_EQ(d_.Lire("krt.ini"), Recoder(attendu, c));
    EXPECT_EQ(d_.Contenu(), std::vector<std::string>{"krt.ini"});
    EXPECT_EQ(ValeurSection(p_, "[SUJET]"), "R\xE9sultats");
}

TEST_P(CodagesReecriture, KrtmessIniGardeSonCodage) {
    const TCodage c = GetParam();
    d_.Ecrire("krtmess.ini", Recoder("Bonjour,\r\n\r\nVoici la journ\xE9"
                                     "e.\r\n",
                                     c));
    EXPECT_EQ(LitMessageTexte(p_), (TLignes{"Bonjour,", "",
                                            "Voici la journ\xE9"
                                            "e."}));
    EcritMessageTexte(p_, {"Salut,", Ansi("Résultats à venir.")});
    EXPECT_EQ(d_.Lire("krtmess.ini"), Recoder("Salut,\r\nR\xE9sultats \xE0 venir.\r\n", c));
}

INSTANTIATE_TEST_SUITE_P(Codages, CodagesReecriture, testing::ValuesIn(kTousCodages),
                         [](const testing::TestParamInfo<TCodage>& info) { return NomCodage(info.param); });

// La réécriture d'un krt.ini UTF-8 sans marque, octet pour octet : é est C3 A9, l'octet E9
// n'apparaît nulle part, les lignes non visées sont les mêmes octets.
TEST(CodagesReecriture, KrtIniUtf8OctetPourOctet) {
    TDossierTemporaire d;
    d.Ecrire("krt.ini",
             "[CHAMP]\r\nD1\r\n[REP]\r\n/krt/\r\n[JOURNEE]\r\nJ,12,./,./,11,\r\n[FIN]\r\n"
             "12,\"Olympique V\xC3\xA9t\xC3\xA9ran\",v@x.org,\r\n");
    TParametres p;
    p.RepIni = d.Dossier();
    Modini(p, Ete());
    EXPECT_EQ(d.Lire("krt.ini"),
              "[CHAMP]\r\nCoupe d'\xC3\xA9t\xC3\xA9\r\n[REP]\r\n/krt/\r\n[JOURNEE]\r\nC,3,./,./,2,\r\n[FIN]\r\n"
              "12,\"Olympique V\xC3\xA9t\xC3\xA9ran\",v@x.org,\r\n");
    // Sa marque d'ordre reste en tête.
    d.Ecrire("krt.ini", "\xEF\xBB\xBF[CHAMP]\r\nD1\r\n[REP]\r\n/krt/\r\n[JOURNEE]\r\nJ,1,\r\n");
    Modini(p, Ete());
    EXPECT_EQ(
        d.Lire("krt.ini"),
        "\xEF\xBB\xBF[CHAMP]\r\nCoupe d'\xC3\xA9t\xC3\xA9\r\n[REP]\r\n/krt/\r\n[JOURNEE]\r\nC,3,./,./,2,\r\n");
}

// Un caractère que Windows-1252 n'a pas : l'erreur nomme krt.ini et la ligne, aucune boîte
// ne demande un autre chemin, et aucune réécriture ne remplace le fichier.
TEST(CodagesReecriture, CaractereHorsWindows1252DansKrtIni) {
    TDossierTemporaire d;
    const std::string ini =
        "[CHAMP]\r\nD1\r\n[REP]\r\n/krt/\r\n[SUJET]\r\n\xC5\x81\xC3\xB3"
        "d\xC5\xBA\r\n[FIN]\r\n";
    d.Ecrire("krt.ini", ini);
    TParametres p;
    p.RepIni = d.Dossier();
    const std::string message =
        "Caractère U+0141 sans équivalent en Windows-1252 à la ligne 6 du fichier " + d.Chemin("krt.ini");
    bool demande = false;
    try {
        LitIni(p, [&] {
            demande = true;
            return d.Chemin("krt.ini");
        });
        FAIL() << "pas d'erreur";
    } catch (const EFormat& e) {
        EXPECT_EQ(Cp1252VersUtf8(e.what()), message);
    }
    EXPECT_FALSE(demande);
    EXPECT_THROW(Modini(p, Ete()), EFormat);
    EXPECT_THROW(ChangeConf(p, "[SUJET]", "x"), EFormat);
    EXPECT_EQ(d.Lire("krt.ini"), ini);
    EXPECT_EQ(d.Contenu(), std::vector<std::string>{"krt.ini"});
}

// Le texte des messages créé par le bureau reste en Windows-1252.
TEST(CodagesReecriture, KrtmessIniCreeEnWindows1252) {
    TDossierTemporaire d;
    TParametres p;
    p.RepIni = d.Dossier();
    EXPECT_TRUE(LitMessageTexte(p).empty());
    EcritMessageTexte(p, {Ansi("Journée 12")});
    EXPECT_EQ(d.Lire("krtmess.ini"),
              "Journ\xE9"
              "e 12\r\n");
}

}  // namespace

/*
 * Tests the krt.ini readers and rewriters, first on line lists in memory, then on real files in a
 * temporary directory. LireReglages fills a TParametres from the headers. ReecrireJournee and
 * ReecrireValeur return new line lists that JoindreLignes turns back into CR LF bytes. The readers
 * ending in De work on lines, while ValeurSection, AdresseArbitre and LigneFatigue reread the file
 * on each call. On disk, Modini and ChangeConf write through a draft next to krt.ini and, on any
 * refusal or I/O failure, must leave the file and its directory exactly as they were. Faults are
 * injected by swapping file access with TRemplaceAcces for a scope.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <vector>

#include "config/ini.h"
#include "logique/nom_de_test.h"
#include "logique/panne_fichiers.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/lignes.h"

using namespace krt;
using namespace krt::essai;

namespace {

// Un krt.ini complet, avec des lignes en plus après le championnat et après [FIN].
const std::string kComplet =
    "[CHAMP]\r\nD1\r\nligne libre\r\n[REP]\r\n/krt/\r\n[JOURNEE]\r\nJ,12,/krt/equipes/,/krt/sauve/,11,\r\n"
    "[EUDORA]\r\n/usr/bin/eudora\r\n[SUJET]\r\nKRT - CR\r\n[MAIL DE]\r\nde@x.org\r\n"
    "[REPONSE]\r\nrep@x.org\r\n[FIN]\r\n[MAIL]\r\n00,\"Arbitre\",arbitre@x.org,\r\n"
    "01,\"Les Canaris\",canaris@x.org,\r\n[FIN MAIL]\r\n[ORDRES]\r\nATTACHE CORPS\r\n"
    "[FATIGUE]\r\n10,9,8,7,6,5,4,\r\n";

// Each field gets a distinct one-letter value, so a case can show which fields a read left
// untouched.
TParametres Anciens() {
    TParametres p;
    p.TypeJournee = "t";
    p.NumJournee = "n";
    p.RepEquipes = "e";
    p.RepSauvegarde = "s";
    p.DerniereJournee = "d";
    p.Championnat = "c";
    p.RepIni = "r/";
    return p;
}

struct TAttendu {
    std::string Championnat;
    std::string RepIni;
    std::string Type;
    std::string Num;
    std::string Equipes;
    std::string Sauvegarde;
    std::string Derniere;
};

// All seven fields are compared, so a case also fails when a field it expects to keep changes.
void Verifier(const TParametres& p, const TAttendu& a) {
    EXPECT_EQ(p.Championnat, a.Championnat);
    EXPECT_EQ(p.RepIni, a.RepIni);
    EXPECT_EQ(p.TypeJournee, a.Type);
    EXPECT_EQ(p.NumJournee, a.Num);
    EXPECT_EQ(p.RepEquipes, a.Equipes);
    EXPECT_EQ(p.RepSauvegarde, a.Sauvegarde);
    EXPECT_EQ(p.DerniereJournee, a.Derniere);
}

struct TCasReglages {
    const char* nom;
    std::string octets;
    TAttendu attendu;
};

// gtest finds this PrintTo and prints a case by its name instead of dumping its raw bytes.
void PrintTo(const TCasReglages& c, std::ostream* os) { *os << c.nom; }

// The expectations set out the reader's rules. A header must match the whole line, and its value
// is the next line, kept untrimmed. Headers are taken in the order [CHAMP], [REP], [JOURNEE], and
// nothing is read after [FIN]. A header with no following line is ignored. A non-empty [REP] value
// gets a "/" added if it lacks one.
std::vector<TCasReglages> CasReglages() {
    // tete ends on the [JOURNEE] header, so these cases only vary the journée line. A journée
    // field counts only when a comma follows it, so "J,12,/e/,/s/,11" keeps the old last journée
    // "d". Fields after the fifth are ignored.
    const std::string tete = "[CHAMP]\r\nD1\r\n[REP]\r\n/krt/\r\n[JOURNEE]\r\n";
    return {
        {"complet", kComplet, {"D1", "/krt/", "J", "12", "/krt/equipes/", "/krt/sauve/", "11"}},
        {"fins de ligne LF seules",
         "[CHAMP]\nD2\n[REP]\n/a/\n[JOURNEE]\nC,3,a/,b/,2,\n",
         {"D2", "/a/", "C", "3", "a/", "b/", "2"}},
        {"en-tête suivi d'un blanc : rien n'est lu",
         "[CHAMP] \r\nD1\r\n[FIN]\r\n[CHAMP]\r\nD9\r\n",
         {"c", "r/", "t", "n", "e", "s", "d"}},
        {"sans virgule finale", tete + "J,12,/e/,/s/,11\r\n", {"D1", "/krt/", "J", "12", "/e/", "/s/", "d"}},
        {"deux champs", tete + "J,12,\r\n", {"D1", "/krt/", "J", "12", "e", "s", "d"}},
        {"champs vides", tete + ",,,,,\r\n", {"D1", "/krt/", "", "", "", "", ""}},
        {"virgules en trop ignorées", tete + "C,1,a,b,c,2,x,y\r\n", {"D1", "/krt/", "C", "1", "a", "b", "c"}},
        {"rien n'est rogné",
         "[CHAMP]\r\n D1 \r\n[REP]\r\n/k r/\r\n[JOURNEE]\r\n J , 1 ,a,b,c,\r\n",
         {" D1 ", "/k r/", " J ", " 1 ", "a", "b", "c"}},
        {"dossier sans / final", "[CHAMP]\r\nD1\r\n[REP]\r\n/krt\r\n", {"D1", "/krt/", "t", "n", "e", "s", "d"}},
        {"dossier vide : dossier courant", "[CHAMP]\r\nD1\r\n[REP]\r\n\r\n", {"D1", "", "t", "n", "e", "s", "d"}},
        {"[FIN] avant [REP]",
         "[CHAMP]\r\nD1\r\n[FIN]\r\n[REP]\r\n/krt/\r\n",
         {"D1", "r/", "t", "n", "e", "s", "d"}},
        {"[REP] avant [CHAMP]",
         "[REP]\r\n/krt/\r\n[CHAMP]\r\nD1\r\n[JOURNEE]\r\nJ,1,a,b,c,\r\n",
         {"D1", "r/", "t", "n", "e", "s", "d"}},
        {"[JOURNEE] en dernière ligne", tete, {"D1", "/krt/", "t", "n", "e", "s", "d"}},
        {"[CHAMP] en dernière ligne", "[CHAMP]", {"c", "r/", "t", "n", "e", "s", "d"}},
        {"fichier vide", "", {"c", "r/", "t", "n", "e", "s", "d"}},
        {"octets quelconques",
         std::string("[CHAMP]\r\n\0\xFF\r\n", 13),
         {std::string("\0\xFF", 2), "r/", "t", "n", "e", "s", "d"}},
    };
}

class TableDeCas : public ::testing::TestWithParam<TCasReglages> {};

// Each case starts from Anciens, so the fields a case must not touch keep visible one-letter
// values.
TEST_P(TableDeCas, ValeursLues) {
    TParametres p = Anciens();
    LireReglages(p, DecouperLignes(GetParam().octets));
    Verifier(p, GetParam().attendu);
}

// Each instance is named after its description through NomDeTest, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(LireReglages, TableDeCas, ::testing::ValuesIn(CasReglages()),
                         [](const ::testing::TestParamInfo<TCasReglages>& info) {
                             return test::NomDeTest(info.param.nom);
                         });

// Every value differs from kComplet's, so each replacement shows in the output.
TValeursJournee Coupe3() { return {"D2", "/nouveau/", "C", "3", "a/", "b/", "2"}; }

// Splits the bytes, rewrites them and joins them again, so the tests compare whole files.
std::string Journee(const std::string& octets, const TValeursJournee& v = Coupe3()) {
    return JoindreLignes(ReecrireJournee(DecouperLignes(octets), v));
}

TEST(ReecrireJournee, RemplaceLesTroisValeursEtGardeLeReste) {
    EXPECT_EQ(LigneJournee(Coupe3()), "C,3,a/,b/,2,");
    // The expected file is kComplet with three values swapped. The "ligne libre" after the
    // championship and everything after [FIN] stay as they were.
    std::string attendu = kComplet;
    attendu.replace(attendu.find("D1"), 2, "D2");
    // Searching with the line end finds the [REP] value, not the "/krt/" prefix inside the journée
    // line. Only its 5 characters are replaced.
    attendu.replace(attendu.find("/krt/\r\n"), 5, "/nouveau/");
    const auto journee = attendu.find("J,12,");
    // The replacement runs up to the next '\r', so the whole journée line is swapped whatever its
    // length.
    attendu.replace(journee, attendu.find('\r', journee) - journee, "C,3,a/,b/,2,");
    EXPECT_EQ(Journee(kComplet), attendu);
    // Emplacement écrit tel que saisi, sans "/" ajouté.
    TValeursJournee v = Coupe3();
    // The reader adds "/" to [REP], but the rewriter writes the location exactly as given.
    v.Emplacement = "/sans";
    EXPECT_EQ(Journee("[CHAMP]\r\nx\r\n[REP]\r\ny\r\n[JOURNEE]\r\nz\r\n", v),
              "[CHAMP]\r\nD2\r\n[REP]\r\n/sans\r\n[JOURNEE]\r\nC,3,a/,b/,2,\r\n");
}

// Output always uses CR LF, a header on the last line gets its value appended, and [FIN] does not
// stop the search.
TEST(ReecrireJournee, CasLimites) {
    // Fins de ligne LF et dernière ligne sans fin : tout ressort en CR LF.
    EXPECT_EQ(Journee("[CHAMP]\nx\n[REP]\ny\n[JOURNEE]\nz\nfin"),
              "[CHAMP]\r\nD2\r\n[REP]\r\n/nouveau/\r\n[JOURNEE]\r\nC,3,a/,b/,2,\r\nfin\r\n");
    // Dernier en-tête en fin de fichier : la valeur est ajoutée.
    EXPECT_EQ(Journee("[CHAMP]\r\nx\r\n[REP]\r\ny\r\n[JOURNEE]"),
              "[CHAMP]\r\nD2\r\n[REP]\r\n/nouveau/\r\n[JOURNEE]\r\nC,3,a/,b/,2,\r\n");
    // Les réécritures ne s'arrêtent pas à [FIN] : elles suivent l'ordre des en-têtes.
    EXPECT_EQ(Journee("[CHAMP]\r\nx\r\n[FIN]\r\n[REP]\r\ny\r\n[JOURNEE]\r\nz\r\n"),
              "[CHAMP]\r\nD2\r\n[FIN]\r\n[REP]\r\n/nouveau/\r\n[JOURNEE]\r\nC,3,a/,b/,2,\r\n");
}

// Each case must throw EFormat naming the first header missing in the order [CHAMP], [REP],
// [JOURNEE]. A [REP] placed before [CHAMP] counts as missing. In the last case the [REP] line is
// taken as the championship value.
TEST(ReecrireJournee, EnTeteAbsentRefuse) {
    struct Cas {
        std::string octets;
        const char* entete;
    };
    const Cas cas[] = {
        {"", "[CHAMP]"},
        {"[CHAMP] \r\nx\r\n[REP]\r\ny\r\n[JOURNEE]\r\nz\r\n", "[CHAMP]"},
        {"[CHAMP]\r\nx\r\n[JOURNEE]\r\nz\r\n", "[REP]"},
        {"[REP]\r\ny\r\n[CHAMP]\r\nx\r\n[JOURNEE]\r\nz\r\n", "[REP]"},
        {"[CHAMP]\r\nx\r\n[REP]\r\ny\r\n", "[JOURNEE]"},
        // L'en-tête qui tient lieu de valeur ne compte pas comme en-tête.
        {"[CHAMP]\r\n[REP]\r\n[JOURNEE]\r\nz\r\n", "[REP]"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.octets);
        try {
            Journee(c.octets);
            ADD_FAILURE() << "pas d'erreur";
        } catch (const EFormat& e) {
            EXPECT_EQ(e.what(),
                      Ansi("Section ") + c.entete + Ansi(" absente de krt.ini : le fichier n'a pas été modifié"));
        }
    }
}

// Does for ReecrireValeur what Journee does for ReecrireJournee: split, rewrite one header, join.
std::string Valeur(const std::string& octets, const std::string& entete, const std::string& valeur) {
    return JoindreLignes(ReecrireValeur(DecouperLignes(octets), entete, valeur));
}

// The line after the first exact header is replaced. Without that header, the header, the value
// and an empty line are inserted before the first [FIN], so a matching header after [FIN] is never
// reached. A header or [FIN] on the last line gets the value appended after it.
TEST(ReecrireValeur, RemplaceOuInsereAvantFin) {
    struct Cas {
        const char* nom;
        std::string avant;
        const char* entete;
        std::string apres;
    };
    const Cas cas[] = {
        {"remplacée", "[EUDORA]\r\n/a\r\n[SUJET]\r\nvieux\r\n[FIN]\r\nx\r\n", "[SUJET]",
         "[EUDORA]\r\n/a\r\n[SUJET]\r\nneuf\r\n[FIN]\r\nx\r\n"},
        {"absente : insérée avant [FIN], la suite intacte",
         "[EUDORA]\r\n/a\r\n[FIN]\r\n[MAIL]\r\n[SUJET]\r\nloin\r\n", "[SUJET]",
         "[EUDORA]\r\n/a\r\n[SUJET]\r\nneuf\r\n\r\n[FIN]\r\n[MAIL]\r\n[SUJET]\r\nloin\r\n"},
        {"en-tête en dernière ligne", "[FIN]\r\n", "[FIN]", "[FIN]\r\nneuf\r\n"},
        {"en-tête en dernière ligne avant tout [FIN]", "x\r\n[SUJET]", "[SUJET]", "x\r\n[SUJET]\r\nneuf\r\n"},
        {"en-tête suivi d'un blanc : pas l'en-tête", "[SUJET] \r\nv\r\n[FIN]\r\n", "[SUJET]",
         "[SUJET] \r\nv\r\n[SUJET]\r\nneuf\r\n\r\n[FIN]\r\n"},
        {"seulement le premier", "[SUJET]\r\na\r\n[SUJET]\r\nb\r\n[FIN]\r\n", "[SUJET]",
         "[SUJET]\r\nneuf\r\n[SUJET]\r\nb\r\n[FIN]\r\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Valeur(c.avant, c.entete, "neuf"), c.apres);
    }
    // Sans rien changer, le fichier complet ressort identique.
    EXPECT_EQ(Valeur(kComplet, "[SUJET]", "KRT - CR"), kComplet);
}

TEST(ReecrireValeur, NiEnTeteNiFinRefuse) {
    // Neither an exact header nor an exact "[FIN]" line is present: an empty file and headers that
    // end with a space are both refused with one message.
    for (const std::string& octets : {std::string(), std::string("[SUJET] \r\n[FIN] \r\nx\r\n")}) {
        try {
            Valeur(octets, "[SUJET]", "neuf");
            ADD_FAILURE() << "pas d'erreur";
        } catch (const EFormat& e) {
            EXPECT_EQ(e.what(),
                      Ansi("Sections [SUJET] et [FIN] absentes de krt.ini : le fichier n'a pas été modifié"));
        }
    }
}

// The value is the line after the first exact header. The result is nullopt when the header is
// absent, on the last line, or followed by a space. An empty value line still counts as found,
// even if a later header has a value.
TEST(Lecteurs, ValeurSection) {
    const TLignes l = DecouperLignes(kComplet);
    EXPECT_EQ(ValeurSectionDe(l, "[EUDORA]"), "/usr/bin/eudora");
    EXPECT_EQ(ValeurSectionDe(l, "[SUJET]"), "KRT - CR");
    EXPECT_EQ(ValeurSectionDe(l, "[MAIL DE]"), "de@x.org");
    EXPECT_EQ(ValeurSectionDe(l, "[REPONSE]"), "rep@x.org");
    EXPECT_EQ(ValeurSectionDe(l, "[ABSENT]"), std::nullopt);
    EXPECT_EQ(ValeurSectionDe(DecouperLignes("x\r\n[SUJET]\r\n"), "[SUJET]"), std::nullopt);
    EXPECT_EQ(ValeurSectionDe(DecouperLignes("[SUJET] \r\nx\r\n"), "[SUJET]"), std::nullopt);
    EXPECT_EQ(ValeurSectionDe(DecouperLignes("[SUJET]\r\n\r\n[SUJET]\r\nb\r\n"), "[SUJET]"), "");
}

// The referee line is the first line containing 00,"Arbitre" with its quotes, found anywhere in
// the line. It must have a line after it, otherwise nothing is found. The address is the text
// between the second and third commas, or empty when one is missing. The send mode is the line
// after a "[ORDRES]" that comes later and is not the last line.
TEST(Lecteurs, AdresseArbitreEtModeEnvoi) {
    struct Cas {
        const char* nom;
        std::string octets;
        bool trouve;
        const char* adresse;
        bool modeTrouve;
        const char* mode;
    };
    const Cas cas[] = {
        {"complet", kComplet, true, "arbitre@x.org", true, "ATTACHE CORPS"},
        {"texte n'importe où dans la ligne", "x00,\"Arbitre\",a@b,reste,\r\n[ORDRES]\r\nCORPS\r\n", true, "a@b",
         true, "CORPS"},
        {"sans troisième virgule", "00,\"Arbitre\",a@b\r\nx\r\n", true, "", false, ""},
        {"sans deuxième virgule", "00,\"Arbitre\"\r\nx\r\n", true, "", false, ""},
        {"[ORDRES] avant l'arbitre ne compte pas", "[ORDRES]\r\nCORPS\r\n00,\"Arbitre\",a,\r\nx\r\n", true, "a",
         false, ""},
        {"[ORDRES] en dernière ligne", "00,\"Arbitre\",a,\r\n[ORDRES]", true, "a", false, ""},
        {"ligne de l'arbitre en dernière ligne", "[MAIL]\r\n00,\"Arbitre\",a,\r\n", false, "", false, ""},
        {"pas de ligne de l'arbitre", "[MAIL]\r\n00,Arbitre,a,\r\n[ORDRES]\r\nCORPS\r\n", false, "", false, ""},
        {"fichier vide", "", false, "", false, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto a = AdresseArbitreDe(DecouperLignes(c.octets));
        ASSERT_EQ(a.has_value(), c.trouve);
        if (!a) continue;
        EXPECT_EQ(a->Adresse, c.adresse);
        EXPECT_EQ(a->ModeTrouve, c.modeTrouve);
        EXPECT_EQ(a->ModeEnvoi, c.mode);
    }
}

// "[FATIGUE]" is matched anywhere in a line and with its case, and the next line is returned.
// Nothing is returned when it is the last line.
TEST(Lecteurs, LigneFatigue) {
    EXPECT_EQ(LigneFatigueDe(DecouperLignes(kComplet)), "10,9,8,7,6,5,4,");
    EXPECT_EQ(LigneFatigueDe(DecouperLignes("a[FATIGUE]b\r\n1,2,\r\n")), "1,2,");
    EXPECT_EQ(LigneFatigueDe(DecouperLignes("x\r\n[FATIGUE]")), std::nullopt);
    EXPECT_EQ(LigneFatigueDe(DecouperLignes("[fatigue]\r\n1,\r\n")), std::nullopt);
}

// ---- Sur le disque ----

class IniSurDisque : public ::testing::Test {
protected:
    // Every test starts from kComplet in its own temporary directory, and RepIni points at that
    // directory.
    void SetUp() override {
        d_.Ecrire("krt.ini", kComplet);
        p_.RepIni = d_.Dossier();
    }
    // krt.ini identique, aucun brouillon laissé.
    void VerifierIntact() {
        EXPECT_EQ(d_.Lire("krt.ini"), kComplet);
        EXPECT_EQ(d_.Contenu(), std::vector<std::string>{"krt.ini"});
    }
    TDossierTemporaire d_;
    TParametres p_;
};

// The file's [REP] names the same directory, so RepIni ends up unchanged and the path prompt is
// never called.
TEST_F(IniSurDisque, LitIniDansRepIni) {
    d_.Ecrire("krt.ini", "[CHAMP]\r\nD1\r\n[REP]\r\n" + d_.Dossier() + "\r\n[JOURNEE]\r\nJ,4,a,b,3,\r\n");
    bool demande = false;
    LitIni(p_, [&] {
        demande = true;
        return std::string();
    });
    EXPECT_FALSE(demande);
    EXPECT_EQ(p_.Championnat, "D1");
    EXPECT_EQ(p_.NumJournee, "4");
    EXPECT_EQ(p_.RepIni, d_.Dossier());
}

// When krt.ini is missing from RepIni, the callback is asked once for a path and that file is
// read. RepIni then comes from its [REP], with "/" added.
TEST_F(IniSurDisque, LitIniDemandeLeCheminQuandLeFichierManque) {
    d_.Ecrire("autre.ini", "[CHAMP]\r\nD7\r\n[REP]\r\n/ailleurs\r\n");
    p_.RepIni = d_.Chemin("absent/");
    int demandes = 0;
    LitIni(p_, [&] {
        ++demandes;
        return d_.Chemin("autre.ini");
    });
    EXPECT_EQ(demandes, 1);
    EXPECT_EQ(p_.Championnat, "D7");
    EXPECT_EQ(p_.RepIni, "/ailleurs/");
}

// If the path given is missing too, EFichierIntrouvable is thrown and every field, RepIni
// included, keeps its earlier value.
TEST_F(IniSurDisque, LitIniCheminDonneIntrouvableAussi) {
    TParametres p = Anciens();
    p.RepIni = d_.Chemin("absent/");
    const TParametres avant = p;
    try {
        LitIni(p, [&] { return d_.Chemin("encore-absent.ini"); });
        FAIL() << "pas d'erreur";
    } catch (const EFichierIntrouvable& e) {
        EXPECT_STREQ(e.what(), "Fichier introuvable");
    }
    Verifier(p, {"c", avant.RepIni, "t", "n", "e", "s", "d"});
    // Sans boîte de saisie, l'erreur sort telle quelle.
    EXPECT_THROW(LitIni(p), EFichierIntrouvable);
}

// TEtape::Aucune injects no fault but records each file created. The replacement ends with the
// inner block, before the disk is checked.
TEST_F(IniSurDisque, ModiniEcritAcoteDeKrtIni) {
    TAccesEnPanne acces(TEtape::Aucune);
    {
        TRemplaceAcces remplace(acces);
        Modini(p_, Coupe3());
    }
    // Un brouillon au nom unique dans le dossier de krt.ini.
    ASSERT_EQ(acces.Crees.size(), 1u);
    EXPECT_EQ(DossierDe(acces.Crees[0]), d_.Dossier());
    // The file on disk must equal the in-memory rewrite of the same bytes.
    EXPECT_EQ(d_.Lire("krt.ini"), Journee(kComplet));
    EXPECT_EQ(d_.Contenu(), std::vector<std::string>{"krt.ini"});
    // Relu aussitôt : les nouvelles valeurs.
    LitIni(p_);
    Verifier(p_, {"D2", "/nouveau/", "C", "3", "a/", "b/", "2"});
}

// sansRep has no [REP], so Modini refuses. sansFin mixes an LF ending, has no [SUJET] and no
// [FIN], so ChangeConf refuses. Neither file is touched and no draft remains.
TEST_F(IniSurDisque, EnTeteAbsentLaisseLeFichierIdentique) {
    const std::string sansRep = "[CHAMP]\r\nD1\r\n[JOURNEE]\r\nJ,1,\r\n[FIN]\r\n";
    const std::string sansFin = "[CHAMP]\r\nD1\n[EUDORA]\r\nx";
    d_.Ecrire("krt.ini", sansRep);
    EXPECT_THROW(Modini(p_, Coupe3()), EFormat);
    EXPECT_EQ(d_.Lire("krt.ini"), sansRep);
    d_.Ecrire("krt.ini", sansFin);
    EXPECT_THROW(ChangeConf(p_, "[SUJET]", "s"), EFormat);
    EXPECT_EQ(d_.Lire("krt.ini"), sansFin);
    EXPECT_EQ(d_.Contenu(), std::vector<std::string>{"krt.ini"});
}

// A failure injected at each write step must come out of both Modini and ChangeConf as
// EEntreeSortie naming krt.ini. VerifierIntact also checks that no draft is left behind.
TEST_F(IniSurDisque, ReecrituresEnPanneLaissentKrtIniEntier) {
    const std::string message = Ansi("Impossible d'écrire le fichier ") + d_.Chemin("krt.ini");
    for (const TEtape etape : {TEtape::Creer, TEtape::Ecrire, TEtape::Vider, TEtape::Fermer, TEtape::Renommer}) {
        SCOPED_TRACE(static_cast<int>(etape));
        TAccesEnPanne acces(etape, 3);
        TRemplaceAcces remplace(acces);
        try {
            Modini(p_, Coupe3());
            ADD_FAILURE() << "Modini sans erreur";
        } catch (const EEntreeSortie& e) {
            EXPECT_EQ(e.what(), message);
        }
        try {
            ChangeConf(p_, "[SUJET]", "neuf");
            ADD_FAILURE() << "ChangeConf sans erreur";
        } catch (const EEntreeSortie& e) {
            EXPECT_EQ(e.what(), message);
        }
        VerifierIntact();
    }
    // Lecture impossible : rien n'est écrit non plus.
    TAccesEnPanne lecture(TEtape::Lire);
    TRemplaceAcces remplace(lecture);
    EXPECT_THROW(Modini(p_, Coupe3()), EEntreeSortie);
    // When the read fails, not even a draft is created.
    EXPECT_TRUE(lecture.Crees.empty());
    VerifierIntact();
}

// Removing write permission on the directory makes the draft impossible to create. The test is
// skipped when run as root.
TEST_F(IniSurDisque, DossierEnLectureSeule) {
    if (::geteuid() == 0) GTEST_SKIP() << "en root les droits n'empêchent pas l'écriture";
    namespace fs = std::filesystem;
    fs::permissions(d_.Dossier(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_THROW(Modini(p_, Coupe3()), EEntreeSortie);
    EXPECT_THROW(ChangeConf(p_, "[SUJET]", "neuf"), EEntreeSortie);
    VerifierIntact();
}

// Un saut de ligne ou un autre caractère de contrôle dans une valeur de la journée
// fabriquerait des sections : refusé, krt.ini reste tel quel.
TEST_F(IniSurDisque, ModiniRefuseLesCaracteresDeControle) {
    // Each sample is put into each of the six fields in turn, and every combination must be
    // refused before anything is written.
    for (const char* colle : {"D1\n[REP]\n/ailleurs/", "a\rb", "a\tb", "\x1B", "x\x81"}) {
        for (std::string TValeursJournee::*champ :
             {&TValeursJournee::Championnat, &TValeursJournee::Emplacement, &TValeursJournee::NumJournee,
              &TValeursJournee::RepEquipes, &TValeursJournee::RepSauvegarde, &TValeursJournee::DerniereJournee}) {
            TValeursJournee v = Coupe3();
            v.*champ = colle;
            EXPECT_THROW(Modini(p_, v), EFormat) << colle;
        }
    }
    VerifierIntact();
}

// The missing section is inserted before [FIN] with a trailing empty line. The line after [FIN] is
// kept, and the new value reads back at once.
TEST_F(IniSurDisque, ChangeConfInsereLaSectionManquante) {
    d_.Ecrire("krt.ini", "[EUDORA]\r\n/e\r\n[FIN]\r\napres\r\n");
    ChangeConf(p_, "[SUJET]", "KRT");
    EXPECT_EQ(d_.Lire("krt.ini"), "[EUDORA]\r\n/e\r\n[SUJET]\r\nKRT\r\n\r\n[FIN]\r\napres\r\n");
    EXPECT_EQ(ValeurSection(p_, "[SUJET]"), "KRT");
    EXPECT_EQ(d_.Contenu(), std::vector<std::string>{"krt.ini"});
}

// Nothing is cached: a ChangeConf shows at the next read, and once RepIni points nowhere each
// reader throws EFichierIntrouvable.
TEST_F(IniSurDisque, LecteursLisentLeFichierAChaqueAppel) {
    EXPECT_EQ(ValeurSection(p_, "[EUDORA]"), "/usr/bin/eudora");
    const auto arbitre = AdresseArbitre(p_);
    ASSERT_TRUE(arbitre);
    EXPECT_EQ(arbitre->Adresse, "arbitre@x.org");
    EXPECT_EQ(arbitre->ModeEnvoi, "ATTACHE CORPS");
    EXPECT_EQ(LigneFatigue(p_), "10,9,8,7,6,5,4,");
    ChangeConf(p_, "[EUDORA]", "/autre");
    EXPECT_EQ(ValeurSection(p_, "[EUDORA]"), "/autre");
    p_.RepIni = d_.Chemin("absent/");
    EXPECT_THROW(ValeurSection(p_, "[EUDORA]"), EFichierIntrouvable);
    EXPECT_THROW(AdresseArbitre(p_), EFichierIntrouvable);
    EXPECT_THROW(LigneFatigue(p_), EFichierIntrouvable);
}

}  // namespace

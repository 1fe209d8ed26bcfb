// L'écrivain de la liste d'adresses : seules les lignes entre "[MAIL]" et "[FIN MAIL]" changent.
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

#include "config/adresses.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {
namespace {

namespace fs = std::filesystem;

// KRT_DONNEES is a directory given to the build. The copied sample is expected to hold exactly
// four list entries.
const std::string kComplet = std::string(KRT_DONNEES) + "/courrier/krt_complet.ini";

// Les octets du fichier avant "[MAIL]" inclus et à partir de "[FIN MAIL]".
std::pair<std::string, std::string> HorsListe(const std::string& octets) {
    // Adding 8 steps over "[MAIL]\r\n", so the first part ends just after the header line. Both
    // headers are expected in the sample with CR LF line ends.
    const auto debut = octets.find("[MAIL]\r\n") + 8;
    const auto fin = octets.find("[FIN MAIL]\r\n");
    return {octets.substr(0, debut), octets.substr(fin)};
}

// Each test gets its own directory from mkdtemp with a fresh copy of the sample, and TearDown
// removes it, so no test sees another's writes.
class EcritureAdresses : public ::testing::Test {
protected:
    void SetUp() override {
        char modele[] = "/tmp/krt-adr-XXXXXX";
        // mkdtemp rewrites the XXXXXX in place, so modele holds the real directory name
        // afterwards.
        ASSERT_NE(::mkdtemp(modele), nullptr);
        dossier_ = modele;
        // Ini() joins RepIni directly with "krt.ini", so the trailing "/" is needed.
        p_.RepIni = dossier_.string() + "/";
        fs::copy_file(kComplet, dossier_ / "krt.ini");
    }
    void TearDown() override { fs::remove_all(dossier_); }
    std::string Ini() const { return LireFichier(p_.RepIni + "krt.ini"); }
    fs::path dossier_;
    TParametres p_;
};

// Changes the address of the third entry, removes the fourth and inserts "09" at index 2. The
// expected block shows the lines written in list order: 00, 07, 09, 12.
TEST_F(EcritureAdresses, SeulesLesLignesDeLaListeChangent) {
    const std::string avant = Ini();
    TListeAdresses liste = ListeAdresses(p_);
    ASSERT_EQ(liste.size(), 4u);
    liste[2].Email = "nouvelle@exemple.org";                                              // changée
    liste.erase(liste.begin() + 3);                                                       // retirée
    liste.insert(liste.begin() + 2, {"09", Ansi("Stade Lézard"), "lezard@exemple.org"});  // ajoutée
    EcritAdresses(p_, liste);
    const std::string apres = Ini();
    // The bytes up to the "[MAIL]" line and from "[FIN MAIL]" on must be identical before and
    // after the write.
    EXPECT_EQ(HorsListe(apres), HorsListe(avant));
    // Les lignes inchangées gardent leurs octets, la note après la troisième virgule comprise ;
    // la ligne vide de l'ancienne liste reste, après les adresses.
    EXPECT_EQ(apres.substr(HorsListe(apres).first.size(),
                           apres.size() - HorsListe(apres).first.size() - HorsListe(apres).second.size()),
              "00,\"Arbitre\",arbitre@exemple.org,\r\n"
              "07,\"Les Canaris\",canaris@exemple.org,note gard\xe9"
              "e,\r\n"
              "09,\"Stade L\xe9zard\",lezard@exemple.org,\r\n"
              "12,\"Olympique V\xe9t\xe9ran\",nouvelle@exemple.org,\r\n"
              "\r\n");
    // Reading back gives exactly the edited list, so the write round-trips.
    EXPECT_EQ(ListeAdresses(p_), liste);
    // Même liste réécrite : le fichier ne bouge plus d'un octet.
    EcritAdresses(p_, liste);
    // A second write of the same list must give the same bytes, including the kept note and the
    // trailing blank line.
    EXPECT_EQ(Ini(), apres);
}

// Every invalid list must throw EFormat and leave krt.ini byte for byte as before, so the whole
// list is checked before anything is written.
TEST_F(EcritureAdresses, ListeFausseRienNEstEcrit) {
    const std::string avant = Ini();
    const TListeAdresses bonne = ListeAdresses(p_);
    struct Cas {
        const char* nom;
        TListeAdresses liste;
    };
    // avec copies the valid list and appends one entry, so each case differs from a good list by a
    // single addition.
    auto avec = [&](TAdresse a) {
        TListeAdresses l = bonne;
        l.push_back(a);
        return l;
    };
    const Cas cas[] = {
        {"sans la ligne 00", TListeAdresses(bonne.begin() + 1, bonne.end())},
        {"numéro répété", avec({"07", "Autre", "a@b"})},
        {"numéro d'un chiffre", avec({"7", "Autre", "a@b"})},
        {"nom avec guillemet", avec({"30", "A\"B", "a@b"})},
        {"nom avec saut de ligne", avec({"30", "A\r\n[FATIGUE]", "a@b"})},
        {"adresse sans @", avec({"30", "A", "ab"})},
        {"adresse avec virgule", avec({"30", "A", "a@b,c"})},
        // Trois noms de 1,5 Mo faisaient un krt.ini de 4,5 Mo que le bureau refusait ensuite de lire.
        {"nom de 1,5 Mo", avec({"30", std::string(1500 * 1000, 'N'), "a@b"})},
        {"nom de 256 octets", avec({"30", std::string(256, 'N'), "a@b"})},
        {"adresse de 255 octets", avec({"30", "A", "a@" + std::string(253, 'b')})},
        {"ligne 00 renommée",
         [&] {
             // The "00" line must keep the name "Arbitre", so renaming it makes an otherwise valid
             // list invalid.
             auto l = bonne;
             l[0].Nom = "Chef";
             return l;
         }()},
    };
    for (const auto& c : cas) {
        EXPECT_THROW(EcritAdresses(p_, c.liste), EFormat) << c.nom;
        EXPECT_EQ(Ini(), avant) << c.nom;
    }
}

// ErreurAdresse returns an optional message in Windows-1252. The expected texts are written in
// UTF-8 and converted with Ansi before the comparison.
TEST(ControleAdresses, MessagesClairs) {
    struct Cas {
        TAdresse a;
        const char* message;  // UTF-8
    };
    const Cas cas[] = {
        {{"7", "A", "a@b"}, "Le numéro « 7 » n'est pas un numéro de deux chiffres (par exemple 07)."},
        {{"0x", "A", "a@b"}, "Le numéro « 0x » n'est pas un numéro de deux chiffres (par exemple 07)."},
        {{"07", "", "a@b"}, "Le nom ne peut pas être vide."},
        {{"07", "Les \"C\"", "a@b"}, "Le nom ne peut pas contenir de guillemet (\")."},
        {{"07", "A, B", "a@b"}, "Le nom ne peut pas contenir de virgule."},
        {{"07", "A\nB", "a@b"},
         "Le nom doit tenir sur une ligne : ni retour à la ligne ni caractère de contrôle."},
        {{"00", "Moi", "a@b"}, "La ligne 00 est celle de l'arbitre : son nom reste « Arbitre »."},
        {{"07", "A", "ab"}, "L'adresse « ab » n'a pas de « @ »."},
        {{"07", "A", "a@b,c"}, "L'adresse ne peut pas contenir de virgule."},
        {{"07", "A", "a@b;c@d"}, "L'adresse ne peut pas contenir de point-virgule (il sépare les destinataires)."},
        {{"07", "A", "a@b\r"},
         "L'adresse doit tenir sur une ligne : ni retour à la ligne ni caractère de contrôle."},
    };
    for (const auto& c : cas) {
        const auto erreur = ErreurAdresse(c.a);
        ASSERT_TRUE(erreur) << c.message;
        EXPECT_EQ(*erreur, Ansi(c.message));
    }
    // Les bornes : un nom de 255 octets comme les fiches le gardent, une adresse de 254.
    EXPECT_EQ(ErreurAdresse({"07", std::string(256, 'N'), "a@b"}),
              Ansi("Le nom ne peut pas dépasser 255 caractères."));
    // 250 'a' plus "@b.fr" makes 255 bytes, one over the 254 limit. Just below, 249 + 5 = 254
    // bytes together with a 255-byte name is accepted.
    EXPECT_EQ(ErreurAdresse({"07", "A", std::string(250, 'a') + "@b.fr"}),
              Ansi("L'adresse ne peut pas dépasser 254 caractères."));
    EXPECT_FALSE(ErreurAdresse({"07", std::string(255, 'N'), std::string(249, 'a') + "@b.fr"}));
    EXPECT_FALSE(ErreurAdresse({"00", "Arbitre", "arbitre@x.org"}));
    // A display name with angle brackets and an accented team name are both accepted, so a number
    // other than 00 carries no name rule and the address need not be bare.
    EXPECT_FALSE(ErreurAdresse({"99", Ansi("Côte Sud"), "Jean Dupont <j@x.org>"}));
    // ErreurListe checks the whole list and reports a number used twice.
    EXPECT_EQ(ErreurListe({{"07", "A", "a@b"}, {"07", "B", "b@c"}}), Ansi("Le numéro 07 est déjà utilisé."));
}

// AdresseDuNumero finds "07" for both "7" and "07", while "70" and "7a" find nothing.
TEST(ControleAdresses, RechercheParNumero) {
    const TListeAdresses liste = {{"00", "Arbitre", "a@x"}, {"07", "Canaris", "c@x"}};
    EXPECT_EQ(AdresseDuNumero(liste, "7")->Nom, "Canaris");
    EXPECT_EQ(AdresseDuNumero(liste, "07")->Nom, "Canaris");
    EXPECT_FALSE(AdresseDuNumero(liste, "70"));
    EXPECT_FALSE(AdresseDuNumero(liste, "7a"));
}

}  // namespace
}  // namespace krt

// AjusteNiveaux : les niveaux des onze joueurs ordonnés remplacés par leur niveau
// corrigé, un point de moins hors de sa position.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "logique/verify/outils_verif.h"
#include "orders/chargeverif.h"
#include "texte/erreurs.h"

namespace krt {
namespace {

using test_verif::EquipeCorrecte;
using test_verif::Joueur;
using test_verif::TCasEquipe;

// Niveau "fatigué" de test : le niveau du fichier plus 100, pour le distinguer.
std::int32_t Plus100(const TJoueurBSN& j) { return j.Niveau + 100; }

// attendu is the expected level after AjusteNiveaux with Plus100. nom becomes the name of the test
// instance.
struct TCasPosition {
    const char* nom;
    const char* equipe;   // position du joueur dans le fichier équipe
    const char* ordonne;  // position donnée dans les ordres
    int attendu;
};

// gtest shows the two positions of a failing case instead of the raw bytes of the struct.
void PrintTo(const TCasPosition& c, std::ostream* os) { *os << c.equipe << " / " << c.ordonne; }

class PointPerduHorsPosition : public ::testing::TestWithParam<TCasPosition> {};

// The second team player is the one ordered in slot 2. Shared positions give 5+100 = 105, and an
// out-of-position order gives 104. A listed LB may play DF, but a DF may not play LB. The match is
// case-sensitive ("df" gives 104), and an empty position counts as out of position.
TEST_P(PointPerduHorsPosition, Niveau) {
    const TCasPosition& c = GetParam();
    TCasEquipe e = EquipeCorrecte();
    e.Joueurs[1].Position = c.equipe;
    e.Place(2).Position = c.ordonne;
    EXPECT_EQ(AjusteNiveaux(e.Ordres, e.Joueurs, Plus100), std::nullopt);
    EXPECT_EQ(e.Place(2).Niveau, c.attendu);
}

// The last argument names each instance from nom, such as "LBenDF".
INSTANTIATE_TEST_SUITE_P(
    AjusteNiveaux, PointPerduHorsPosition,
    ::testing::Values(TCasPosition{"DFenDF", "DF", "DF", 105}, TCasPosition{"LBenDF", "LB", "DF", 105},
                      TCasPosition{"LBDFenDF", "LB DF", "DF", 105}, TCasPosition{"DFenMT", "DF", "MT", 104},
                      TCasPosition{"MTAVenAV", "MT AV", "AV", 105}, TCasPosition{"GBenGB", "GB", "GB", 105},
                      TCasPosition{"DFenGB", "DF", "GB", 104}, TCasPosition{"DFenLB", "DF", "LB", 104},
                      TCasPosition{"LBenMT", "LB", "MT", 104}, TCasPosition{"DFenMinuscules", "DF", "df", 104},
                      TCasPosition{"DFSansPosition", "DF", "", 104},
                      TCasPosition{"AVMTenAVMT", "AV MT", "AV MT", 105}),
    [](const ::testing::TestParamInfo<TCasPosition>& info) { return std::string(info.param.nom); });

// An unknown name keeps its ordered level of 42. Among players with the same name, the last one is
// used: the added A2 at level 9 gives 109. The reserve player is never selected, and the first
// player is counted once.
TEST(AjusteNiveaux, InconnusGardentLeurNiveauHomonymesLeDernier) {
    TCasEquipe e = EquipeCorrecte();
    e.Ordonner(4, "Personne", "DF", 42);
    e.Joueurs.push_back(Joueur("A2", "AV", 9));
    e.Joueurs.push_back(Joueur("Reserviste", "DF"));
    EXPECT_EQ(AjusteNiveaux(e.Ordres, e.Joueurs, Plus100), std::nullopt);
    EXPECT_EQ(e.Place(4).Niveau, 42);
    EXPECT_EQ(e.Place(10).Niveau, 109);
    EXPECT_EQ(e.Place(1).Niveau, 105);
    EXPECT_EQ(e.Joueurs.back().Selectionne, 0);
    EXPECT_EQ(e.Joueurs[0].Selectionne, 1);
}

// When a player is ordered twice, a CP1252 message is returned and no level is changed, so slot 4
// keeps 17.
TEST(AjusteNiveaux, JoueurOrdonneDeuxFoisLaisseLesOrdresIntacts) {
    TCasEquipe e = EquipeCorrecte();
    e.Ordonner(4, "D2", "DF", 17);
    const TEqMatch avant = e.Ordres;
    const auto message = AjusteNiveaux(e.Ordres, e.Joueurs, Plus100);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(Cp1252VersUtf8(*message), "Joueur selectionné plusieurs fois - Fin d'execution");
    for (int s = 1; s <= 11; ++s) EXPECT_EQ(e.Place(s).Niveau, avant.Equipe.Joueurs[s].Niveau) << s;
    EXPECT_EQ(e.Place(4).Niveau, 17);
}

// The third level call throws. The exception propagates, and slot 1 still holds 5, so no level is
// written before every level has been computed.
TEST(AjusteNiveaux, ErreurDeNiveauLaisseLesOrdresIntacts) {
    TCasEquipe e = EquipeCorrecte();
    int appels = 0;
    const auto panne = [&appels](const TJoueurBSN& j) -> std::int32_t {
        if (++appels == 3) throw EDivisionParZero("Division par zéro");
        return j.Niveau + 100;
    };
    EXPECT_THROW(AjusteNiveaux(e.Ordres, e.Joueurs, panne), EDivisionParZero);
    EXPECT_EQ(e.Place(1).Niveau, 5);
}

// Removing one point from the int32 minimum would overflow, so AjusteNiveaux throws EFormat
// instead.
TEST(AjusteNiveaux, PointPerduSansDebordement) {
    TCasEquipe e = EquipeCorrecte();
    e.Place(2).Position = "MT";
    const auto minimum = [](const TJoueurBSN&) { return std::numeric_limits<std::int32_t>::min(); };
    EXPECT_THROW(AjusteNiveaux(e.Ordres, e.Joueurs, minimum), EFormat);
}

}  // namespace
}  // namespace krt

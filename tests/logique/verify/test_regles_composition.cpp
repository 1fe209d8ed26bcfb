// Les mêmes compositions envoyées à la vérification d'une équipe (AjusteNiveaux puis
// VerifEquipe) et au calcul des points de la saisie (CalculValeurs) : la table fixe où les
// deux s'accordent et où elles diffèrent. Une règle changée dans src/regles se voit ici
// des deux côtés à la fois.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "logique/nom_de_test.h"
#include "logique/verify/outils_verif.h"
#include "orders/chargeverif.h"
#include "orders/valzone.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "verify/verifequipe.h"

namespace krt {
namespace {

using test_verif::Joueur;

struct TPlaceCas {
    std::string Position;
    std::string Nom;
    std::int32_t Niveau = 5;  // celui d'un inconnu ; un connu prend celui de l'effectif
};

// Une composition décrite une fois, en valeurs simples.
struct TCompo {
    std::vector<TPlaceCas> Places;
    TTabJoueurBSN Effectif;
    std::array<std::int32_t, 5> JeuDur{}, Domicile{}, Motivation{};
    bool HorsJeu = false;
    std::string Tireur = "A1";
    std::int32_t PointsMotivation = 30;
};

// G en GB, trois DF, trois MT, quatre AV, tous de niveau 5 ; X et L hors du terrain.
TCompo Base() {
    TCompo c;
    const std::vector<std::pair<std::string, std::string>> onze = {
        {"GB", "G"},  {"DF", "D1"}, {"DF", "D2"}, {"DF", "D3"}, {"MT", "M1"}, {"MT", "M2"},
        {"MT", "M3"}, {"AV", "A1"}, {"AV", "A2"}, {"AV", "A3"}, {"AV", "A4"}};
    for (const auto& [position, nom] : onze) {
        c.Places.push_back({position, nom});
        c.Effectif.push_back(Joueur(nom, position));
    }
    c.Effectif.push_back(Joueur("D4", "DF"));
    c.Effectif.push_back(Joueur("L", "LB", 9));
    c.Effectif.push_back(Joueur("L2", "LB"));
    return c;
}

std::int32_t NiveauDuFichier(const TJoueurBSN& j) { return j.Niveau; }

// Ce que montre la vérification, sans "Erreurs présentes" : la suite des messages.
std::string ParLaVerification(const TCompo& c) {
    TEqMatch ordres;
    for (std::size_t s = 0; s < c.Places.size(); ++s) {
        TJoueurBSN& place = ordres.Equipe.Joueurs[s + 1];
        place.Nom = c.Places[s].Nom;
        place.Position = c.Places[s].Position;
        place.Niveau = c.Places[s].Niveau;
    }
    ordres.JeuDur = c.JeuDur;
    ordres.AvDomicile = c.Domicile;
    ordres.Motivation = c.Motivation;
    ordres.HJ = c.HorsJeu ? 1 : 0;
    ordres.Penalty.Nom = c.Tireur;
    TEqBSN entete;
    entete.PointsMotivation = c.PointsMotivation;
    TTabJoueurBSN joueurs = c.Effectif;
    (void)AjusteNiveaux(ordres, joueurs, NiveauDuFichier);
    return VerifEquipe(ordres, entete, joueurs).Erreurs;
}

TResultatValeurs CalculSaisie(const TCompo& c) {
    TSaisieValeurs s;
    s.FichierEquipe = "equipe.bsn";
    for (std::size_t r = 0; r < c.Places.size(); ++r)
        s.Rangees[r] = {c.Places[r].Position, c.Places[r].Nom, IntToStr(c.Places[r].Niveau)};
    s.Domicile = true;
    s.HorsJeu = c.HorsJeu;
    for (std::size_t l = 0; l < 5; ++l) {
        s.JeuDur[l] = IntToStr(c.JeuDur[l]);
        s.AvDomicile[l] = IntToStr(c.Domicile[l]);
        s.Motivation[l] = IntToStr(c.Motivation[l]);
    }
    s.Penalty = c.Tireur;
    TEqBSN equipe;
    equipe.PointsMotivation = c.PointsMotivation;
    return CalculValeurs(s, equipe, c.Effectif, NiveauDuFichier);
}

std::string ParLaSaisie(const TCompo& c) {
    const TResultatValeurs r = CalculSaisie(c);
    return r.Arret ? "arrêt : " + *r.Arret : r.Erreurs;
}

struct TCasComposition {
    const char* nom;  // UTF-8 ; le nom du test en est tiré
    std::function<void(TCompo&)> changer;
    const char* verification;  // UTF-8
    const char* saisie;        // UTF-8 ; nullptr : comme la vérification
};

void PrintTo(const TCasComposition& c, std::ostream* os) { *os << c.nom; }

const std::vector<TCasComposition>& Cas() {
    static const std::vector<TCasComposition> cas = {
        // Les deux s'accordent.
        {"correcte", [](TCompo&) {}, "", nullptr},
        {"plafonds atteints sans dépasser",
         [](TCompo& c) {
             c.Domicile = {0, 0, 2, 2, 2};
             c.Motivation = {0, 0, 3, 2, 2};
             c.JeuDur = {2, 2, 2, 2, 2};
         },
         "", nullptr},
        {"inconnu en 4", [](TCompo& c) { c.Places[3].Nom = "Personne"; }, " <Joueur 4 inconnu>", nullptr},
        {"indisponible", [](TCompo& c) { c.Effectif[1].Abs = 1; }, " <Joueur 2 indisponible>", nullptr},
        {"même joueur deux fois", [](TCompo& c) { c.Places[10].Nom = "A1"; }, " <Joueur 11 déjà sélectionné>",
         nullptr},
        {"motivation 6 contre 5",
         [](TCompo& c) {
             c.Motivation = {0, 0, 2, 2, 2};
             c.PointsMotivation = 5;
         },
         " <PM supérieur au maximum utilisable>", nullptr},
        {"libéro sous le hors-jeu",
         [](TCompo& c) {
             c.Places[10] = {"LB", "L2"};
             c.HorsJeu = true;
         },
         " <Présence d'un LB - Tactique HJ>", nullptr},
        {"deux libéros",
         [](TCompo& c) {
             c.Places[9] = {"LB", "L"};
             c.Places[10] = {"LB", "L2"};
         },
         " <2 LB dans l'équipe>", nullptr},
        {"un seul défenseur",
         [](TCompo& c) {
             c.Places[2] = {"AV", "D2"};
             c.Places[3] = {"AV", "D3"};
         },
         " <1 DF dans l'équipe> <Règle de la balance non respectée>", nullptr},
        {"libéro non LB",
         [](TCompo& c) {
             c.Places[10] = {"LB", "A4"};
         },
         " <Joueur 11 non LB>", nullptr},
        // Les messages de dépassement : un seul à la vérification, un par plafond à la saisie.
        {"domicile 7",
         [](TCompo& c) {
             c.Domicile = {0, 0, 3, 2, 2};
         },
         " <Pts bonus trop élevés>", " <Pts domicile en trop>"},
        {"jeu dur 11",
         [](TCompo& c) {
             c.JeuDur = {3, 2, 2, 2, 2};
         },
         " <Pts bonus trop élevés>", " <pts JD en trop>"},
        {"motivation 8 contre 30",
         [](TCompo& c) {
             c.Motivation = {0, 0, 3, 3, 2};
         },
         " <Pts bonus trop élevés>", " <PM supérieur au maximum utilisable>"},
        // L'ordre : les points et le tireur d'abord à la vérification, en dernier à la saisie.
        {"tireur absent et inconnu en 4",
         [](TCompo& c) {
             c.Tireur.clear();
             c.Places[3].Nom = "Personne";
         },
         " <Absence de tireur de pénalty> <Joueur 4 inconnu>",
         " <Joueur 4 inconnu> <Absence de tireur de pénalty>"},
        // Un GB refusé ne compte pas comme gardien à la vérification ; sa place compte à la saisie.
        {"gardien non GB", [](TCompo& c) { c.Places[0].Nom = "D4"; }, " <Joueur 1 non GB> <0 GB dans l'équipe>",
         " <Joueur 1 non GB>"},
        // Deux noms inconnus égaux : répétés pour la saisie seulement.
        {"deux inconnus de même nom",
         [](TCompo& c) {
             c.Places[3].Nom = "Personne";
             c.Places[4].Nom = "Personne";
         },
         " <Joueur 4 inconnu> <Joueur 5 inconnu>",
         " <Joueur 4 inconnu> <Joueur 5 inconnu> <Joueur 5 déjà sélectionné>"},
        // Le hors poste : un libéro en défense garde son niveau à la vérification, en perd un
        // à la saisie. AV 3 × 9 = 27 : avec L (9) la défense vaut 28 et rompt la balance.
        {"libéro en défense",
         [](TCompo& c) {
             c.Places[1] = {"DF", "L"};
             c.Effectif[2].Niveau = 10;
             c.Effectif[3].Niveau = 9;
             c.Effectif[7].Niveau = 2, c.Effectif[8].Niveau = 2, c.Effectif[9].Niveau = 2,
             c.Effectif[10].Niveau = 3;
             c.Effectif[4].Niveau = 9, c.Effectif[5].Niveau = 9, c.Effectif[6].Niveau = 9;
         },
         " <Règle de la balance non respectée>", ""},
    };
    return cas;
}

class MemesCompositions : public ::testing::TestWithParam<TCasComposition> {};

TEST_P(MemesCompositions, VerificationEtSaisie) {
    const TCasComposition& cas = GetParam();
    TCompo c = Base();
    cas.changer(c);
    EXPECT_EQ(ParLaVerification(c), Ansi(cas.verification));
    EXPECT_EQ(ParLaSaisie(c), Ansi(cas.saisie ? cas.saisie : cas.verification));
}

INSTANTIATE_TEST_SUITE_P(Composition, MemesCompositions, ::testing::ValuesIn(Cas()),
                         [](const ::testing::TestParamInfo<TCasComposition>& info) {
                             return test::NomDeTest(info.param.nom);
                         });

// Le point perdu hors poste, au niveau de la place : la seule règle de niveau qui diffère.
TEST(Composition, HorsPosteNiveauDeLaPlace) {
    struct TCas {
        const char* positions;
        const char* ordonne;
        std::int32_t verification, saisie;
    };
    const TCas cas[] = {{"DF", "DF", 5, 5}, {"LB DF", "DF", 5, 5}, {"LB", "DF", 5, 4},
                        {"DF", "MT", 4, 4}, {"DF", "", 4, 4},      {"GB", "GB", 5, 5}};
    for (const TCas& k : cas) {
        SCOPED_TRACE(std::string(k.positions) + " / " + k.ordonne);
        TCompo c = Base();
        c.Effectif[1].Position = k.positions;
        c.Places[1].Position = k.ordonne;
        TEqMatch ordres;
        ordres.Equipe.Joueurs[2].Nom = "D1";
        ordres.Equipe.Joueurs[2].Position = k.ordonne;
        TTabJoueurBSN joueurs = c.Effectif;
        ASSERT_EQ(AjusteNiveaux(ordres, joueurs, NiveauDuFichier), std::nullopt);
        EXPECT_EQ(ordres.Equipe.Joueurs[2].Niveau, k.verification);
        EXPECT_EQ(CalculSaisie(c).Niveaux[1], IntToStr(k.saisie));
    }
}

}  // namespace
}  // namespace krt

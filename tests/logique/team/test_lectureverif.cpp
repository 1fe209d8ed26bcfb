#include <gtest/gtest.h>

#include <limits>

#include "logique/verify/outils_verif.h"
#include "orders/chargeverif.h"
#include "team/lectureverif.h"
#include "texte/erreurs.h"
#include "texte/lignes.h"

namespace krt {
namespace {

using test_verif::EquipeCorrecte;
using test_verif::Joueur;
using test_verif::TCasEquipe;

const TLignes kEntete = {
    "[GENERAL]",        "Nom_Champ=D1",        "Nom_Equipe=Les Canaris", "Numero_Equipe=7",
    "Nom_Joueur=Jean",  "Adresse_email=j@x.fr", "Nom_Stade=Beaujoire",   "[CLUB]",
    "Argent_caisse=500", "Points_victoire=3",  "Points_motivation=30",   "Division=1",
    "Derniere_journee=2", "Avant_derniere_journee=1"};

TLignes Section(int n, const std::string& joueur, const std::string& competence,
                const std::string& positions = "Position_Jeu=1,2,3,4,5,6,7") {
    return {"[Joueur_" + std::to_string(n) + "]", "joueur=" + joueur, "competence=" + competence, positions};
}

TLignes Fichier(std::initializer_list<TLignes> sections) {
    TLignes l = kEntete;
    for (const auto& s : sections) l.insert(l.end(), s.begin(), s.end());
    return l;
}

struct TLu {
    TEqBSN entete;
    TTabJoueurBSN joueurs;
};

TLu Lire(const TLignes& lignes) {
    TLu lu;
    LitEquipeVerif(lignes, "equipe.bsn", lu.entete, lu.joueurs);
    return lu;
}

std::string MessageDe(const TLignes& lignes) {
    try {
        Lire(lignes);
    } catch (const EKrt& e) {
        return Cp1252VersUtf8(e.what());
    }
    return "aucune erreur";
}

TEST(LitEquipeVerif, EnteteEtJoueurs) {
    const TLu lu = Lire(Fichier({Section(1, "Durand,GB", "7,3,1,2,4,6,8", "Position_Jeu=9,10,11,12,13,14,15"),
                                 Section(2, "Petit,LB DF", "6,4,0,0,2,0,4")}));
    EXPECT_EQ(lu.entete.Championnat, "D1");
    EXPECT_EQ(lu.entete.NomEquipe, "Les Canaris");
    EXPECT_EQ(lu.entete.NumeroEquipe, "7");
    EXPECT_EQ(lu.entete.NomJoueur, "Jean");
    EXPECT_EQ(lu.entete.Email, "j@x.fr");
    EXPECT_EQ(lu.entete.NomStade, "Beaujoire");
    EXPECT_EQ(lu.entete.Argent, 500);
    EXPECT_EQ(lu.entete.PointsVictoire, 3);
    EXPECT_EQ(lu.entete.PointsMotivation, 30);
    EXPECT_EQ(lu.entete.Division, 1);
    EXPECT_EQ(lu.entete.DerniereJournee, 2);
    EXPECT_EQ(lu.entete.AvantDerniereJournee, 1);
    ASSERT_EQ(lu.joueurs.size(), 2u);
    const TJoueurBSN& j = lu.joueurs[0];
    EXPECT_EQ(j.Nom, "Durand");
    EXPECT_EQ(j.Position, "GB");
    EXPECT_EQ((std::array{j.Niveau, j.Age, j.Abs, j.PD, j.PF, j.Buts, j.Ancien}),
              (std::array{7, 3, 1, 2, 4, 6, 8}));
    EXPECT_EQ((std::array{j.Matchs, j.St, j.GB, j.LB, j.DF, j.MT, j.AV}),
              (std::array{9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(lu.joueurs[1].Position, "LB DF");
}

TEST(LitEquipeVerif, EnteteLuParPositionQuellesQueSoientLesCles) {
    const TLignes lignes = {"avant", "x[GENERAL]x", "a=un", "b", "c=trois=3", "=", "", "f=six",
                            "autre", "[CLUB]", "k=10", "k=20", "Division=30", "z=40", "=50", "y=60"};
    const TLu lu = Lire(lignes);
    EXPECT_EQ(lu.entete.Championnat, "un");
    EXPECT_EQ(lu.entete.NomEquipe, "b");  // sans "=", toute la ligne
    EXPECT_EQ(lu.entete.NumeroEquipe, "trois=3");
    EXPECT_EQ(lu.entete.NomJoueur, "");
    EXPECT_EQ(lu.entete.NomStade, "six");
    EXPECT_EQ((std::array{lu.entete.Argent, lu.entete.PointsVictoire, lu.entete.PointsMotivation,
                          lu.entete.Division, lu.entete.DerniereJournee, lu.entete.AvantDerniereJournee}),
              (std::array{10, 20, 30, 40, 50, 60}));
    EXPECT_TRUE(lu.joueurs.empty());
}

TEST(LitEquipeVerif, ValeursManquantesOuVides) {
    const TLu lu = Lire(Fichier({Section(1, "Deux,MT", "7,3", "Position_Jeu=,4,,5"),
                                 Section(2, "SansVirgule", "")}));
    const TJoueurBSN& j = lu.joueurs[0];
    EXPECT_EQ((std::array{j.Niveau, j.Age, j.Abs, j.PD, j.PF, j.Buts, j.Ancien}),
              (std::array{7, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ((std::array{j.Matchs, j.St, j.GB, j.LB, j.DF, j.MT, j.AV}), (std::array{0, 4, 0, 5, 5, 5, 5}));
    EXPECT_EQ(lu.joueurs[1].Nom, "SansVirgule");
    EXPECT_EQ(lu.joueurs[1].Position, "");
    EXPECT_EQ(lu.joueurs[1].Niveau, 0);
}

TEST(LitEquipeVerif, NomsCoupesA255Octets) {
    const std::string longNom(300, 'n');
    const TLu lu = Lire(Fichier({Section(1, longNom + "," + std::string(300, 'p'), "1")}));
    EXPECT_EQ(lu.joueurs[0].Nom, longNom.substr(0, 255));
    EXPECT_EQ(lu.joueurs[0].Position.size(), 255u);
}

TEST(LitEquipeVerif, VingtDeuxSectionsDansLOrdreDuFichier) {
    TLignes l = kEntete;
    for (int n = 1; n <= 22; ++n) {
        const auto s = Section(n, "J" + std::to_string(n) + ",DF", std::to_string(n));
        l.insert(l.end(), s.begin(), s.end());
    }
    const TLu lu = Lire(l);
    ASSERT_EQ(lu.joueurs.size(), 22u);
    for (int n = 1; n <= 22; ++n) EXPECT_EQ(lu.joueurs[static_cast<std::size_t>(n - 1)].Niveau, n);
}

TEST(LitEquipeVerif, TailleDonneeParLaDerniereSection) {
    // Sections 1 et 5 : cinq places, les trois dernières vides.
    const TLu troue = Lire(Fichier({Section(1, "Un,DF", "1"), Section(5, "Cinq,DF", "5")}));
    ASSERT_EQ(troue.joueurs.size(), 5u);
    EXPECT_EQ(troue.joueurs[1].Nom, "Cinq");
    EXPECT_EQ(troue.joueurs[4].Nom, "");
    // Plus de sections que le dernier numéro : la liste n'est jamais dépassée.
    const TLu court = Lire(Fichier({Section(1, "Un,DF", "1"), Section(2, "Deux,DF", "2"),
                                    Section(3, "Trois,DF", "3"), Section(2, "Quatre,DF", "4")}));
    ASSERT_EQ(court.joueurs.size(), 2u);
    EXPECT_EQ(court.joueurs[1].Nom, "Deux");
    // Numéro nul ou négatif en dernier : aucun joueur.
    EXPECT_TRUE(Lire(Fichier({Section(1, "Un,DF", "1"), Section(-3, "X,DF", "1")})).joueurs.empty());
}

TEST(LitEquipeVerif, FichiersMalFormes) {
    struct Cas {
        TLignes lignes;
        const char* message;
    };
    TLignes sansClub = kEntete;
    sansClub[7] = "[CLU]";
    const Cas cas[] = {
        {{}, "Fichier équipe equipe.bsn : ligne [GENERAL] introuvable"},
        {{"Nom_Equipe=X", "[CLUB]", "a=1", "a=1", "a=1", "a=1", "a=1", "a=1"},
         "Fichier équipe equipe.bsn : ligne [GENERAL] introuvable"},
        {sansClub, "Fichier équipe equipe.bsn : ligne [CLUB] introuvable"},
        {{"[GENERAL]", "a=1", "b=2"}, "Fichier équipe equipe.bsn tronqué : il manque des lignes après [GENERAL]"},
        {TLignes(kEntete.begin(), kEntete.end() - 1),
         "Fichier équipe equipe.bsn tronqué : il manque des lignes après [CLUB]"},
        {Fichier({{"[Joueur_1]", "joueur=Durand,GB", "competence=1"}}),
         "Fichier équipe equipe.bsn tronqué : joueur incomplet après [Joueur_1]"},
        {Fichier({Section(1, "Durand,GB", "7,trois")}), "'trois' n'est pas une valeur entière correcte"},
        {Fichier({Section(1, "Durand,GB", "7 ,3")}), "'7 ' n'est pas une valeur entière correcte"},
        {Fichier({{"[Joueur_x]"}}), "'x' n'est pas une valeur entière correcte"},
        {Fichier({{"[Joueur_2000000000]"}}),
         "Fichier équipe equipe.bsn : numéro de joueur 2000000000 trop grand (1000 au plus)"},
    };
    for (const auto& c : cas) EXPECT_EQ(MessageDe(c.lignes), c.message);
    TLignes argent = kEntete;
    argent[8] = "Argent_caisse=";
    EXPECT_EQ(MessageDe(argent), "'' n'est pas une valeur entière correcte");
}

TEST(LitEquipeVerif, UneErreurNeLaisseRienDEcrit) {
    TEqBSN entete;
    entete.NomEquipe = "avant";
    TTabJoueurBSN joueurs(1, Joueur("avant", "GB"));
    EXPECT_THROW(LitEquipeVerif(Fichier({Section(1, "X,DF", "z")}), "e.bsn", entete, joueurs), EConversion);
    EXPECT_EQ(entete.NomEquipe, "avant");
    ASSERT_EQ(joueurs.size(), 1u);
    EXPECT_EQ(joueurs[0].Nom, "avant");
}

// Niveau "fatigué" de test : le niveau du fichier plus 100, pour le distinguer.
std::int32_t Plus100(const TJoueurBSN& j) { return j.Niveau + 100; }

TEST(AjusteNiveaux, PointPerduHorsPosition) {
    struct Cas {
        const char* equipe;
        const char* ordonne;
        int attendu;
    };
    const Cas cas[] = {
        {"DF", "DF", 105},    {"LB", "DF", 105},   {"LB DF", "DF", 105}, {"DF", "MT", 104},
        {"MT AV", "AV", 105}, {"GB", "GB", 105},   {"DF", "GB", 104},    {"DF", "LB", 104},
        {"LB", "MT", 104},    {"DF", "df", 104},   {"DF", "", 104},      {"AV MT", "AV MT", 105},
    };
    for (const auto& c : cas) {
        TCasEquipe e = EquipeCorrecte();
        e.Joueurs[1].Position = c.equipe;
        e.Place(2).Position = c.ordonne;
        EXPECT_EQ(AjusteNiveaux(e.Ordres, e.Joueurs, Plus100), std::nullopt);
        EXPECT_EQ(e.Place(2).Niveau, c.attendu) << c.equipe << " / " << c.ordonne;
    }
}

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

TEST(AjusteNiveaux, PointPerduSansDebordement) {
    TCasEquipe e = EquipeCorrecte();
    e.Place(2).Position = "MT";
    const auto minimum = [](const TJoueurBSN&) { return std::numeric_limits<std::int32_t>::min(); };
    EXPECT_THROW(AjusteNiveaux(e.Ordres, e.Joueurs, minimum), EFormat);
}

}  // namespace
}  // namespace krt

#include <gtest/gtest.h>

#include "config/parametres.h"
#include "logique/panne_fichiers.h"
#include "orders/historique.h"
#include "orders/saisiejbsn.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "texte/lignes.h"

using namespace krt;

TEST(SaisieJbsn, CodeDePosition) {
    const std::pair<const char*, const char*> cas[] = {
        {"g", "GB"},  {"G", "GB"},  {"l", "LB"}, {"L", "LB"}, {"d", "DF"},  {"D", "DF"},  {"m", "MT"},
        {"M", "MT"},  {"a", "AV"},  {"A", "AV"}, {"x", ""},   {"ZZ", "ZZ"}, {"MT", "MT"}, {"mt", "MT"},
        {"Df", "DF"}, {"zz", "zz"}, {"MTx", ""}, {"", ""},    {"1", ""},
    };
    for (const auto& [texte, code] : cas) EXPECT_EQ(CodePosition(texte), code) << texte;
    // Pendant la frappe, la première lettre est déjà devenue le code : "d" puis "f" donne
    // "DFf", qui est "df" ; une seconde lettre qui ne fait pas de code efface tout.
    const std::pair<const char*, const char*> frappes[] = {
        {"DFf", "DF"}, {"DFF", "DF"}, {"MTt", "MT"}, {"GBb", "GB"}, {"LBB", "LB"},
        {"AVv", "AV"}, {"AVx", ""},   {"DFx", ""},   {"DFm", ""},   {"df", "DF"},
        {"d", "DF"},   {"ZZ", "ZZ"},  {"GBx", ""},   {"ZZZ", ""},   {"DFDF", ""},
    };
    for (const auto& [texte, code] : frappes) EXPECT_EQ(PositionTapee(texte), code) << texte;
    EXPECT_TRUE(AttendreSuitePosition("Z"));
    EXPECT_FALSE(AttendreSuitePosition("m"));
    EXPECT_FALSE(AttendreSuitePosition("ZZ"));
}

TEST(SaisieJbsn, NumeroDeJoueurEtBornes) {
    EXPECT_EQ(NumeroJoueur(" Joueur 1"), 1);
    EXPECT_EQ(NumeroJoueur("Joueur 2"), 2);
    EXPECT_EQ(NumeroJoueur("Joueur 11"), 11);
    EXPECT_THROW(NumeroJoueur("Joueur"), EConversion);
    EXPECT_EQ(NumJouSuivant(10), "Joueur 11");
    EXPECT_EQ(NumJouSuivant(11), "Joueur 11");
    EXPECT_EQ(NumJouPrecedent(2), "Joueur 1");
    EXPECT_EQ(NumJouPrecedent(1), "Joueur 1");
}

TEST(SaisieJbsn, TitreCoupePourLEcriture) {
    EXPECT_EQ(NomDuTitre("Les Canaris - 7"), "Les Canaris");
    EXPECT_EQ(NumeroDuTitre("Les Canaris - 7"), "7");
    EXPECT_EQ(NomDuTitre("Saint-Pierre - 12"), "Saint-Pierre");
    EXPECT_EQ(NumeroDuTitre("Saint-Pierre - 12"), "12");
    EXPECT_EQ(NumeroDuTitre(""), "");
}

namespace {

TLignes EnTete(const char* numero = "Numero_Equipe=7") {
    return {"[GENERAL]",
            "Nom_Champ=D1",
            "Nom_Equipe=Les Canaris",
            numero,
            "Nom_Joueur=J",
            "Adresse_email=a",
            "Nom_Stade=S",
            "[CLUB]",
            "Argent_caisse=1",
            "Points_victoire=0",
            "Points_motivation=4",
            "Division=1",
            "Derniere_journee=0",
            "Avant_derniere_journee=0"};
}

void AjouterJoueur(TLignes& l, int n, const char* joueur, const char* competence) {
    l.push_back("[Joueur_" + std::to_string(n) + "]");
    l.push_back(std::string("joueur=") + joueur);
    l.push_back(std::string("competence=") + competence);
    l.push_back("Position_Jeu=0,0,0,0,0,0,0");
}

// Le fichier d'ordres du titre "nom - numéro", dans le dossier donné ; un numéro qui
// sortirait du dossier (numéro ou nom piégés dans le fichier équipe) est refusé.
TEST(FichierOrdresDuTitre, DansLeDossierDonneOuRefuse) {
    TParametres p;
    p.Championnat = "D1";
    p.TypeJournee = "J";
    p.NumJournee = "12";
    EXPECT_EQ(FichierOrdresDuTitre(p, "Les Canaris - 7", "/srv/krt/"), "/srv/krt/7D1J12.ord");
    EXPECT_EQ(FichierOrdresDuTitre(p, "Sans numero", "/srv/krt/"), "/srv/krt/D1J12.ord");
    for (const char* titre :
         {"X - ../../x", "Les Canaris - ../ - 7", "X - a/b", "X - ..", "X - a\\b", "X - 1\x01"}) {
        try {
            FichierOrdresDuTitre(p, titre, "/srv/krt/");
            ADD_FAILURE() << titre;
        } catch (const EFormat& e) {
            EXPECT_EQ(std::string(e.what()).rfind(Ansi("Le numéro d'équipe \""), 0), 0u) << titre;
        }
    }
    EXPECT_THROW(FichierOrdresDuTitre(p, "X - " + std::string(300, '9'), "/srv/krt/"), EFormat);
}

}  // namespace

TEST(SaisieJbsn, EquipeMontreeAvecLesAbsents) {
    TLignes l = EnTete();
    AjouterJoueur(l, 1, "Durand,GB", "7,3,0,2,4,0,2");
    AjouterJoueur(l, 2, "Blesse,DF", "5,1,2,0,0,0,0");
    AjouterJoueur(l, 3, "Roux,DF MT", "4,2,0,0,1,3,0");
    const TEquipeSaisie eq = EquipeSaisieLignes(l, "eq.bsn");
    EXPECT_EQ(eq.Titre, "Les Canaris - 7");
    ASSERT_EQ(eq.Grille.NbRangees(), 4);
    EXPECT_EQ(eq.Grille.NbColonnes(), 12);
    EXPECT_EQ(eq.Grille.Lire(kColNom, 0), "Nom");
    EXPECT_EQ(eq.Grille.Lire(kColNiv, 2), "Abs");
    EXPECT_EQ(eq.Grille.Lire(kColNiv, 3), "4");
    EXPECT_EQ(eq.Grille.Lire(kColPF, 3), "1");
    EXPECT_EQ(eq.Disponibles, (std::vector<std::string>{"Durand", "Roux"}));
    const auto roux = JoueurDeLEquipe(eq.Grille, "Roux");
    ASSERT_TRUE(roux.has_value());
    EXPECT_EQ(*roux, (TJoueurOrdre{"Roux", "DF", "4"}));
    EXPECT_FALSE(JoueurDeLEquipe(eq.Grille, "roux").has_value());
    EXPECT_EQ(MessageJoueurInconnu(4), " <Joueur 4 inconnu>");
}

TEST(SaisieJbsn, EquipeSansNumeroNiJoueur) {
    // Sans ligne "Numero_Equipe", le titre reste vide ; sans joueur, la grille n'a que ses en-têtes.
    const TEquipeSaisie eq = EquipeSaisieLignes(EnTete("Autre=7"), "eq.bsn");
    EXPECT_EQ(eq.Titre, "");
    EXPECT_EQ(eq.Grille.NbRangees(), 1);
    EXPECT_TRUE(eq.Disponibles.empty());
}

TEST(SaisieJbsn, TransfertNiveauEtPosition) {
    TParametres p;
    p.RepIni = std::string(KRT_DONNEES) + "/saisie/";  // fatigue 4,4,3,3,2,2,1
    TGrille g(12, 3);
    const char* gardien[] = {"1", "Durand", "GB", "7", "3", "5"};  // 7 - 5 div 6
    const char* libero[] = {"2", "Petit", "LB", "6", "6", "2"};    // 6 - 2 div 1
    for (int c = 0; c < 6; ++c) {
        g.Ecrire(c, 1, gardien[c]);
        g.Ecrire(c, 2, libero[c]);
    }
    const std::tuple<int, const char*, const char*, const char*> cas[] = {
        // Une case dont le poste n'est pas l'un des siens : le joueur prend le sien, sans
        // perdre de niveau ; un libéro joue aussi en défense.
        {1, "", "GB", "7"},   {1, "GB", "GB", "7"}, {1, "DF", "GB", "7"}, {2, "", "LB", "4"},
        {2, "DF", "DF", "4"}, {2, "MT", "LB", "4"}, {2, "ZZ", "LB", "4"}, {2, "LB", "LB", "4"},
    };
    for (const auto& [rangee, pos, posAttendue, niv] : cas) {
        const TTransfert t = Transfert(p, g, rangee, pos);
        EXPECT_EQ(t.Pos, posAttendue) << rangee << pos;
        EXPECT_EQ(t.Niv, niv) << rangee << pos;
    }
    g.Ecrire(kColAge, 2, "vieux");
    EXPECT_THROW(Transfert(p, g, 2, "DF"), EConversion);
    g.Ecrire(kColNiv, 1, "Abs");
    EXPECT_TRUE(Indisponible(g, 1));
    EXPECT_FALSE(Indisponible(g, 2));
}

TEST(SaisieJbsn, OrdresDepuisLesControles) {
    TSaisieValeurs s;
    s.Domicile = false;
    s.HorsJeu = true;
    s.AvDomicile = {"", "", "1", "2", "3"};
    s.Motivation = {"", "", "4", "5", "6"};
    s.JeuDur = {"1", "2", "3", "4", "0"};
    s.Penalty = "Roux";
    s.Rangees[0] = {"GB", "Durand", "7"};
    const TOrdres o = OrdresSaisis("Les Canaris - 7", s);
    EXPECT_EQ(o.NomEquipe, "Les Canaris");
    EXPECT_EQ(o.NumeroEquipe, "7");
    EXPECT_EQ(o.Terrain, kExterieur);
    EXPECT_EQ(o.Style, kHorsJeu);
    EXPECT_EQ(o.Domicile, (std::array<std::string, 3>{"1", "2", "3"}));
    EXPECT_EQ(o.Motivation, (std::array<std::string, 3>{"4", "5", "6"}));
    EXPECT_EQ(o.JeuDur, s.JeuDur);
    EXPECT_EQ(o.Penalty, "Roux");
    EXPECT_EQ(o.Joueurs[0], (TJoueurOrdre{"Durand", "GB", "7"}));
    EXPECT_EQ(o.Joueurs[1], TJoueurOrdre{});
}

// ---- Le modèle de la fenêtre de saisie, sans fenêtre ----

namespace {

// L'équipe des Canaris (tests/donnees/saisie) et les réglages de sa journée.
class ModeleSaisie : public ::testing::Test {
protected:
    void SetUp() override {
        p_.RepIni = std::string(KRT_DONNEES) + "/saisie/";  // fatigue 4,4,3,3,2,2,1
        p_.Championnat = "D1";
        p_.TypeJournee = "J";
        p_.NumJournee = "12";
        p_.NomsFormates = true;
        equipe_ = p_.RepIni + "canaris.bsn";
        m_.ChargerEquipe(equipe_, ChargerEquipeSaisie(equipe_));
    }
    // Rangée de l'équipe qui porte ce nom.
    int RangeeEquipe(const std::string& nom) const {
        for (int r = 1; r < m_.Equipe().Grille.NbRangees(); ++r)
            if (m_.Equipe().Grille.Lire(kColNom, r) == nom) return r;
        ADD_FAILURE() << nom;
        return 0;
    }
    // Les ordres attendus (7D1J12_attendu.ord), relus dans le modèle.
    void ChargerAttendus() { m_.ChargerOrdres(RelireOrdresFichier(p_.RepIni + "7D1J12_attendu.ord")); }

    TParametres p_;
    std::string equipe_;
    TModeleSaisie m_;
};

}  // namespace

// "Modifié" : ce qui diffère du dernier chargement ou enregistrement, pas ce qui a été touché.
TEST_F(ModeleSaisie, ModifieDepuisLeDernierChargement) {
    EXPECT_FALSE(m_.Modifie());
    EXPECT_EQ(m_.FichierEquipe(), equipe_);
    EXPECT_EQ(m_.Equipe().Nom, "Les Canaris");
    EXPECT_EQ(m_.Equipe().Numero, "7");
    m_.EcrireCase(0, kListeNom, "Durand");
    EXPECT_TRUE(m_.Modifie());
    m_.EcrireCase(0, kListeNom, "");
    EXPECT_FALSE(m_.Modifie());
    m_.EcrirePoints(TGenrePoints::JeuDur, kAV, "1");
    EXPECT_TRUE(m_.Modifie());
    ChargerAttendus();  // des ordres relus ne sont pas un travail à perdre
    EXPECT_FALSE(m_.Modifie());
    m_.ChoisirStyle(true);
    EXPECT_TRUE(m_.Modifie());
    m_.ChoisirStyle(false);
    m_.EcrirePenalty("Roux");
    EXPECT_TRUE(m_.Modifie());
    // Hors bornes : rien ne change, rien ne plante.
    m_.EcrirePenalty(Ansi("André"));
    m_.EcrireCase(11, kListeNom, "x");
    m_.EcrireCase(-1, kListePos, "GB");
    m_.EcrirePoints(TGenrePoints::Domicile, kGB, "9");
    m_.EcrirePoints(TGenrePoints::JeuDur, 7, "9");
    EXPECT_FALSE(m_.Modifie());
}

TEST_F(ModeleSaisie, TerrainPostesEtRaz) {
    ChargerAttendus();
    EXPECT_TRUE(m_.Saisie().Domicile);
    EXPECT_EQ(m_.Saisie().AvDomicile[kDF], "2");
    // L'extérieur remet les points de domicile à "0", le domicile ne les rend pas.
    m_.ChoisirTerrain(false);
    m_.ChoisirTerrain(true);
    EXPECT_EQ(m_.Saisie().AvDomicile[kDF], "0");
    // Une case de poste suit la règle des codes.
    const std::pair<const char*, const char*> postes[] = {{"df", "DF"}, {"m", "MT"}, {"ZZ", "ZZ"}, {"xyz", ""}};
    for (const auto& [tape, poste] : postes) {
        m_.EcrireCase(3, kListePos, tape);
        EXPECT_EQ(m_.Saisie().Rangees[3].Pos, poste) << tape;
    }
    m_.Raz();
    for (const TRangeeSaisie& r : m_.Saisie().Rangees) EXPECT_EQ(r.Nom + r.Pos + r.Niv, "");
    EXPECT_EQ(m_.Saisie().JeuDur, (std::array<std::string, 5>{"0", "0", "0", "0", "0"}));
    EXPECT_EQ(m_.Saisie().Penalty, "");
    EXPECT_TRUE(m_.Saisie().Domicile);  // le terrain reste
}

TEST_F(ModeleSaisie, JoueursAmenesDansLaSelection) {
    // Double-clic : un libéro amené dans une case de milieu y prend son poste.
    m_.EcrireCase(2, kListePos, "MT");
    EXPECT_EQ(m_.Transferer(p_, RangeeEquipe("Petit"), 2), std::nullopt);
    EXPECT_EQ(m_.Saisie().Rangees[2].Pos, "LB");
    EXPECT_EQ(m_.Saisie().Rangees[2].Nom, "Petit");
    EXPECT_EQ(m_.Saisie().Rangees[2].Niv, "4");
    // Un joueur indisponible n'est pas amené.
    EXPECT_EQ(m_.Transferer(p_, RangeeEquipe(Ansi("Lefèvre")), 4), "Joueur actuellement indisponible !");
    EXPECT_EQ(m_.Saisie().Rangees[4].Nom, "");
    // "Suivant" : nom connu, nom inconnu, nom vide.
    EXPECT_EQ(m_.ValiderJoueur(1, "Durand"), std::nullopt);
    EXPECT_EQ(m_.Saisie().Rangees[0].Pos + m_.Saisie().Rangees[0].Niv, "GB7");
    EXPECT_EQ(m_.ValiderJoueur(2, "Zidane"), " <Joueur 2 inconnu>");
    EXPECT_EQ(m_.ValiderJoueur(3, ""), std::nullopt);
    EXPECT_EQ(m_.ValiderJoueur(12, "Durand"), std::nullopt);
    m_.ChoisirTireur(RangeeEquipe("Roux"));
    EXPECT_EQ(m_.Saisie().Penalty, "Roux");
}

// "Sauver" demande au modèle : des erreurs restent-elles, quel fichier écrire.
TEST_F(ModeleSaisie, ErreursEtFichierDuModele) {
    m_.Calculer(p_);
    EXPECT_TRUE(m_.ErreursPresentes());
    EXPECT_EQ(m_.Erreurs().rfind(" <Joueur 1 inconnu>", 0), 0u);
    ChargerAttendus();
    m_.Calculer(p_);
    EXPECT_FALSE(m_.ErreursPresentes()) << m_.Erreurs();
    EXPECT_EQ(m_.Total(), "GB : 8 - LB : 4 - DF : 18 - MT : 18 - AV : 21");
    // Un calcul arrêté compte comme des erreurs.
    m_.EcrireCase(10, kListeNom, "Zidane");
    m_.EcrireCase(10, kListeNiv, "x");
    const TResultatValeurs r = m_.Calculer(p_);
    ASSERT_TRUE(r.Arret.has_value());
    EXPECT_TRUE(m_.ErreursPresentes());
    EXPECT_EQ(m_.Total(), "");
    EXPECT_EQ(m_.NomFichier(p_), "7D1J12.ord");
}

// L'écriture passe par l'écriture commune des ordres, dans le dossier donné : origine
// « saisie », anciens octets gardés ; le nom vient du numéro lu, pas du titre montré.
TEST_F(ModeleSaisie, SauverDansLeDossierDeLaJournee) {
    essai::TDossierTemporaire dossier;
    // Un nom qui contient " - " : le titre ne se coupe plus, le nom reste entier.
    std::string octets = LireFichier(equipe_);
    const std::string nom = "Nom_Equipe=Les Canaris";
    octets.replace(octets.find(nom), nom.size(), "Nom_Equipe=Les Canaris - Sud");
    dossier.Ecrire("canaris.bsn", octets);
    m_.ChargerEquipe(dossier.Chemin("canaris.bsn"), ChargerEquipeSaisie(dossier.Chemin("canaris.bsn")));
    EXPECT_EQ(m_.Equipe().Titre, "Les Canaris - Sud - 7");
    ChargerAttendus();
    m_.EcrirePoints(TGenrePoints::JeuDur, kAV, "0");
    m_.Calculer(p_);
    ASSERT_FALSE(m_.ErreursPresentes());
    ASSERT_TRUE(m_.Modifie());
    dossier.Ecrire("7D1J12.ord", "ancien\r\n");
    EXPECT_EQ(m_.Sauver(p_, dossier.Dossier()), "");
    EXPECT_FALSE(m_.Modifie());
    const std::string ecrit = dossier.Lire("7D1J12.ord");
    EXPECT_EQ(ecrit, JoindreLignes(m_.Fichier(p_).Lignes));
    EXPECT_NE(ecrit.find("Nom_Equipe=Les Canaris - Sud\r\nNumero_Equipe=7\r\n"), std::string::npos);
    const THistoriqueOrdres historique(dossier.Dossier());
    EXPECT_EQ(historique.OrigineActuelle("7D1J12.ord").Genre, TGenreOrigine::Saisie);
    ASSERT_EQ(historique.Versions("7D1J12.ord").size(), 1u);
    EXPECT_EQ(LireFichier(historique.Versions("7D1J12.ord")[0].Fichier), "ancien\r\n");
}

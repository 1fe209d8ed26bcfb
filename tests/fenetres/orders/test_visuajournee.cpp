// La visionneuse des ordres : commande, étiquettes, répartition des points, erreurs de chargement.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "fenetres/fixture.h"
#include "orders/fenetre_visuajournee.h"

namespace krt {
namespace {

// Tests the TVisuaJournee orders viewer through the fake dialogues and command triggers of
// TFixtureFenetres. Each test copies the example data, starts the application, queues a path in
// dialogues_.Ouvertures, triggers a command, and reads the resulting window's labels by object
// name. Ouvrir reports success only when exactly one window appears, and Ordres builds a CRLF
// orders file whose tactic, home and hard-play lines can be swapped. The fake dialogue records
// (Ouvertures, AppelsOuvrir, Messages) accumulate within a test, so tests index or clear them in
// the order calls are made.
class VisuaJournee : public TFixtureFenetres {
protected:
    // Ouvre `chemin` par la commande `nom` ; rend la visionneuse ouverte (ou nullptr).
    TVisuaJournee* Ouvrir(const QString& chemin, const char* nom = "VoirEquipeMatchBSN1") {
        // The window count is taken first so that a failed load, which adds no window, yields
        // nullptr instead of an earlier viewer.
        const auto avant = Fenetres().size();
        // The path must be queued before the command fires, because the open dialogue consumes it
        // during Declencher.
        dialogues_.Ouvertures.push_back(chemin);
        Declencher(nom);
        return Fenetres().size() == avant + 1 ? DerniereFenetre<TVisuaJournee>() : nullptr;
    }
    static QString Texte(QWidget* f, const char* nom) {
        auto* e = f->findChild<QLabel*>(QString::fromLatin1(nom));
        // A missing label gives a sentinel text, so an assertion fails with a readable value
        // instead of dereferencing null.
        return e ? e->text() : QStringLiteral("<absente>");
    }
    // Un fichier d'ordres ordinaire (sans commentaire), dont on remplace des lignes.
    static std::string Ordres(const std::string& tactique = "Tactique=HJ",
                              const std::string& domicile = "Av_domicile=0,0,0,0",
                              const std::string& jeuDur = "Jeu_dur=10,0,0,0,0,10") {
        // The team name is written as a single Latin-1 byte, \xF4, and a later test expects it to
        // display as "Côte".
        std::string s = "[GENERAL]\r\nNom_Equipe=Racing C\xF4te Sud\r\n[MATCH]\r\nTerrain=Exterieur\r\n" +
                        tactique + "\r\n" + domicile + "\r\n" + jeuDur +
                        "\r\nMotivation=0,0,0,0\r\nPenalty=Colin\r\n";
        // The slots are one GB, four DF, three MT and three AV, each at level 5. The subtotals are
        // therefore 5, 20, 15 and 15 before any bonus.
        const char* pos[11] = {"GB", "DF", "DF", "DF", "DF", "MT", "MT", "MT", "AV", "AV", "AV"};
        for (int n = 1; n <= 11; ++n)
            s +=
                "[Joueur_" + std::to_string(n) + "]\r\njoueur=J" + std::to_string(n) + "," + pos[n - 1] + ",5\r\n";
        return s;
    }
};

TEST_F(VisuaJournee, AfficheLesOrdresTriesEtLaRepartition) {
    CopierExemple();
    Demarrer();
    const QString chemin = Copier("ordres/tri.ord");
    TVisuaJournee* f = Ouvrir(chemin);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join('|').toStdString();
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Titre, "Ouvrir Equipe Match");
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Filtre, "Fichier Equipe Match (*.ORD)|*.ord");
    EXPECT_EQ(Fenetres().last()->windowTitle(), "Eq. Match [" + chemin + "]");
    EXPECT_TRUE(Fenetres().last()->isMaximized());
    EXPECT_EQ(Texte(f, "NEquipe"), "Equipe : Les Canaris");

    const char* pos[11] = {"Pos1", "Pos2", "Pos3", "Pos4",  "Pos5", "Pos6",
                           "Pos7", "Pos8", "Pos9", "Pos10", "Pos11"};
    const char* nom[11] = {"Nom1", "Nom2", "nom3", "nom4",  "nom5", "nom6",
                           "nom7", "nom8", "nom9", "nom10", "Nom11"};
    const char* niv[11] = {"niv1", "niv2", "niv3", "niv4",  "niv5", "niv6",
                           "niv7", "niv8", "niv9", "niv10", "Niv11"};
    // The expected rows come from the file's player order after the viewer sorts them. An unknown
    // position "XX" is listed last.
    const char* attendu[11][3] = {{"GB", "Durand", "7"},   {"LB", "Petit", "5"},   {"DF", "Moreau", "5"},
                                  {"DF", "Girard", "6"},   {"DF", "Bonnet", "5"},  {"MT", "Martin", "7"},
                                  {"MT", "Fournier", "6"}, {"MT", "Lambert", "5"}, {"AV", "Blanc", "7"},
                                  {"AV", "Guérin", "6"},   {"XX", "Inconnu", "4"}};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(Texte(f, pos[i]), attendu[i][0]) << i;
        EXPECT_EQ(Texte(f, nom[i]), QString::fromUtf8(attendu[i][1])) << i;
        EXPECT_EQ(Texte(f, niv[i]), attendu[i][2]) << i;
    }
    EXPECT_EQ(Texte(f, "NPeno"), "Penalty : Martin");
    // The DF, MT and AV totals add subtotal, hard play, home and motivation, so MT gives
    // 18+1+2+1=22. GB and LB expect only half the hard-play figure, so GB gives 7+1=8 and LB gives
    // 5+1=6.
    EXPECT_EQ(Texte(f, "NZHJ"), "Ne joue pas le HJ");
    // "XX" ne compte dans aucun sous-total ; GB et LB prennent la moitié du jeu dur.
    const char* cases[][2] = {{"NGBsst", "7"},        {"NLBsst", "5"},
                              {"NDFsst", "16"},       {"NMTsst", "18"},
                              {"NAVsst", "13"},       {"NGBJD", "3"},
                              {"NLBJD", "3"},         {"NDFJD", "2"},
                              {"NMTJD", "1"},         {"NAVJD", "1"},
                              {"NDFDom", "2"},        {"NMTDom", "2"},
                              {"NAVDom", "2"},        {"NDFMot", "1"},
                              {"NMTMot", "1"},        {"NAVMot", "1"},
                              {"NGBTot", "8"},        {"NLBtot", "6"},
                              {"NDFtot", "21"},       {"NMTTot", "22"},
                              {"NAVtot", "17"},       {"NTotal", "Répartition des Points"},
                              {"TotGB", "GB"},        {"TotAV", "AV"},
                              {"Label1", "Ss Total"}, {"Label2", "Jeu Dur"},
                              {"Label3", "Domicile"}, {"Label4", "Motivation"},
                              {"Label5", "Total"},    {"PosTitre", "Pos."},
                              {"NomTitre", "Nom"},    {"NivTitre", "Niv."}};
    for (const auto& c : cases) EXPECT_EQ(Texte(f, c[0]), QString::fromUtf8(c[1])) << c[0];
    EXPECT_EQ(f->findChild<QLabel*>("NomTitre")->toolTip(), "Double-click pour selctionner le joueur");
    // GB and LB have no home or motivation labels at all, not labels showing zero.
    EXPECT_EQ(f->findChild<QLabel*>("NGBDom"), nullptr);
    EXPECT_EQ(f->findChild<QLabel*>("NLBMot"), nullptr);

    // Le nom de fichier du dialogue est effacé après l'ouverture.
    dialogues_.Ouvertures.push_back({});
    // An empty queued answer acts as a cancelled dialog. The check shows that the second call
    // starts with a blank file name and opens no window.
    Declencher("SpeedButton1");
    ASSERT_EQ(dialogues_.AppelsOuvrir.size(), 2u);
    EXPECT_TRUE(dialogues_.AppelsOuvrir[1].NomFichier.isEmpty());
    EXPECT_EQ(Fenetres().size(), 1);
}

TEST_F(VisuaJournee, ExterieurHorsJeuEtJeuDurADeuxChiffres) {
    CopierExemple();
    Demarrer();
    // The command here is SpeedButton1, which gives the same dialog title as the default command.
    TVisuaJournee* f = Ouvrir(Ecrire("21D1J12.ord", Ordres()), "SpeedButton1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Texte(f, "NEquipe"), QString::fromUtf8("Equipe : Racing Côte Sud"));
    EXPECT_EQ(Texte(f, "NZHJ"), "Joue le HJ");
    EXPECT_EQ(Texte(f, "NAVJD"), "10");
    // AV takes the last hard-play value of 10, so its total is 3×5+10=25. This checks that a
    // two-digit value is read whole.
    EXPECT_EQ(Texte(f, "NAVtot"), "25");
    EXPECT_EQ(Texte(f, "NGBTot"), "5");
    // With Terrain=Exterieur the home bonus is zero for every outfield line.
    for (const char* c : {"NDFDom", "NMTDom", "NAVDom"}) EXPECT_EQ(Texte(f, c), "0") << c;
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Titre, "Ouvrir Equipe Match");
}

TEST_F(VisuaJournee, QuitterFermeLaVisionneuse) {
    CopierExemple();
    Demarrer();
    TVisuaJournee* f = Ouvrir(Ecrire("a.ord", Ordres()));
    ASSERT_NE(f, nullptr);
    // A second viewer with a different tactic makes it possible to tell which window survives the
    // click.
    Ouvrir(Ecrire("b.ord", Ordres("Tactique=Pas HJ")));
    ASSERT_EQ(Fenetres().size(), 2);
    auto* bouton = f->findChild<QPushButton*>("Button1");
    ASSERT_NE(bouton, nullptr);
    EXPECT_EQ(bouton->text(), "Quitter");
    QTest::mouseClick(bouton, Qt::LeftButton);
    // The closed window only leaves the list once pending deferred deletions are processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Fenetres().size(), 1);
    EXPECT_EQ(Texte(DerniereFenetre<TVisuaJournee>(), "NZHJ"), "Ne joue pas le HJ");
}

TEST_F(VisuaJournee, ChargementImpossibleNOuvreRien) {
    CopierExemple();
    Demarrer();
    const std::string complet = Ordres();
    // The lambda keeps the file up to and including the marker, so it ends just before the next
    // required line.
    auto coupe = [&](const std::string& apres) { return complet.substr(0, complet.find(apres) + apres.size()); };
    struct Cas {
        const char* nom;
        std::string octets;
        const char* message;
    };
    // Each case stops before a different required line. Both the sixth and the last player are
    // checked, so the player loop reports the right index.
    const Cas cas[] = {
        {"vide.ord", "", "il manque la ligne \"Nom_Equipe=\""},
        {"sanstactique.ord", "Nom_Equipe=X\r\nTerrain=Domicile\r\n", "il manque la ligne \"Tactique=\""},
        {"points.ord", coupe("Jeu_dur=10,0,0,0,0,10\r\n"), "il manque la ligne \"Motivation=\""},
        {"joueurs.ord", coupe("[Joueur_6]\r\n"), "il manque la ligne \"joueur=\" du joueur 6"},
        {"dernier.ord", coupe("[Joueur_11]\r\n"), "il manque la ligne \"joueur=\" du joueur 11"},
    };
    for (const auto& c : cas) {
        // Messages are cleared for each case so that exactly one new error can be counted.
        dialogues_.Messages.clear();
        const QString chemin = Ecrire(c.nom, c.octets);
        EXPECT_EQ(Ouvrir(chemin), nullptr) << c.nom;
        ASSERT_EQ(dialogues_.Messages.size(), 1) << c.nom;
        EXPECT_EQ(dialogues_.Messages[0],
                  "Fichier ordres incomplet : " + chemin + " - " + QString::fromUtf8(c.message));
    }
    dialogues_.Messages.clear();
    std::string niveau = complet;
    const auto position = niveau.find("J4,DF,5");
    // Seven characters, "J4,DF,5", are replaced so that only the level becomes a non-integer.
    niveau.replace(position, 7, "J4,DF,cinq");
    // La ligne fautive, comptée depuis 1.
    const auto ligne =
        std::count(niveau.begin(), niveau.begin() + static_cast<std::ptrdiff_t>(position), '\n') + 1;
    const QString fautif = Ecrire("niveau.ord", niveau);
    EXPECT_EQ(Ouvrir(fautif), nullptr);
    // A path that was never written checks the missing-file message. This message is appended
    // after the parse error in the same list.
    EXPECT_EQ(Ouvrir(Chemin("absent.ord")), nullptr);
    EXPECT_EQ(dialogues_.Messages,
              (QStringList{QString::fromUtf8("'cinq' n'est pas une valeur entière correcte\n") + fautif +
                               QStringLiteral(", ligne %1").arg(ligne),
                           "Fichier introuvable\n" + Chemin("absent.ord")}));
    // None of the failed loads leaves a window behind.
    EXPECT_TRUE(Fenetres().isEmpty());
}

}  // namespace
}  // namespace krt

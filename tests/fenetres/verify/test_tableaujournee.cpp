// "Tableau Journée" : une fenêtre, une rangée par équipe, tenue à jour par la surveillance
// des fichiers ; double-clic et menu contextuel vers les autres fenêtres.
#include <sys/time.h>

#include <cstdio>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include "fenetres/fixture.h"
#include "orders/fenetre_ordretot.h"
#include "orders/fenetre_saisiejbsn.h"
#include "orders/fenetre_visuajournee.h"
#include "team/fenetre_affichbsn.h"
#include "ui/codec.h"
#include "verify/fenetre_tableaujournee.h"

namespace krt {
namespace {

class TableauJournee : public TFixtureFenetres {
protected:
    // Le championnat d'essai de tous les états, [REP] pointé sur le dossier temporaire.
    void Preparer() {
        CopierChampionnatJournee();
        Demarrer();
    }
    TTableauJournee* Ouvrir(const char* commande = "TableauJournee1") {
        Declencher(commande);
        for (QMdiSubWindow* s : Fenetres())
            if (auto* t = qobject_cast<TTableauJournee*>(s->widget())) return t;
        return nullptr;
    }
    static QTableWidget* Table(TTableauJournee* t) { return t->findChild<QTableWidget*>("Tableau"); }
    // Rangée de l'équipe de ce numéro (le tri peut les avoir déplacées).
    static int Rangee(TTableauJournee* t, const QString& numero) {
        for (int r = 0; r < Table(t)->rowCount(); ++r)
            if (Table(t)->item(r, TTableauJournee::kNumero)->text() == numero) return r;
        return -1;
    }
    static QString Cellule(TTableauJournee* t, const QString& numero, int colonne) {
        const int r = Rangee(t, numero);
        return r < 0 ? QString() : Table(t)->item(r, colonne)->text();
    }
    static QString Etat(TTableauJournee* t, const QString& numero) {
        return Cellule(t, numero, TTableauJournee::kEtat);
    }
    static QStringList Colonne(TTableauJournee* t, int colonne) {
        QStringList l;
        for (int r = 0; r < Table(t)->rowCount(); ++r) l << Table(t)->item(r, colonne)->text();
        return l;
    }
    // Tout le dossier, octets compris : le tableau n'écrit rien.
    QMap<QString, QByteArray> Photo() const {
        QMap<QString, QByteArray> p;
        QDirIterator it(dossier_.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) p[f.fileName()] = f.readAll();
        }
        return p;
    }
};

TEST_F(TableauJournee, CommandeBoutonEtUneSeuleFenetre) {
    Preparer();
    // Dans le menu "BSN" juste après "Vérification" ; le bouton juste après celui de la vérification.
    QMenu* bsn = nullptr;
    for (QAction* m : principale_->menuBar()->actions())
        if (m->text() == "&BSN") bsn = m->menu();
    ASSERT_NE(bsn, nullptr);
    QStringList articles;
    for (QAction* a : bsn->actions()) articles << a->objectName();
    ASSERT_GE(articles.indexOf("Vrification1"), 0);
    EXPECT_EQ(articles.indexOf("TableauJournee1"), articles.indexOf("Vrification1") + 1);
    EXPECT_EQ(Action("TableauJournee1")->text(), "Tableau &Journée");
    QStringList boutons;
    for (QAction* a : principale_->findChild<QToolBar*>("BarreOutils")->actions())
        if (!a->isSeparator()) boutons << a->objectName();
    EXPECT_EQ(boutons.indexOf("tableaubtn"), boutons.indexOf("verifbtn") + 1);
    EXPECT_EQ(Action("tableaubtn")->toolTip(), "Tableau de la journée");
    EXPECT_EQ(Action("tableaubtn")->statusTip(), "Tableau de la journée");
    EXPECT_NE(Action("tableaubtn")->icon().pixmap(20).toImage(), Action("verifbtn")->icon().pixmap(20).toImage());

    TTableauJournee* t = Ouvrir();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Fenetres().size(), 1);
    EXPECT_EQ(Fenetres().last()->windowTitle(), "Journée 12 - D1");
    // Une autre fenêtre passe devant ; le bouton ramène le tableau sans en ouvrir un second.
    dialogues_.Ouvertures = {Chemin("1D1J12.ord")};
    Declencher("VoirEquipeMatchBSN1");
    ASSERT_EQ(Fenetres().size(), 2);
    EXPECT_EQ(Ouvrir("tableaubtn"), t);
    EXPECT_EQ(Fenetres().size(), 2);
    EXPECT_EQ(principale_->Zone()->activeSubWindow()->widget(), t);
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

TEST_F(TableauJournee, RangeesEtatsCouleursEtDecompte) {
    Preparer();
    const auto avant = Photo();
    TTableauJournee* t = Ouvrir();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Colonne(t, TTableauJournee::kNumero),
              (QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09"}));
    EXPECT_EQ(Colonne(t, TTableauJournee::kEtat),
              (QStringList{"Correcte", "Erreurs", "Sans ordres", "Fichier équipe introuvable",
                           "Fichier équipe introuvable", "Illisible", "Illisible", "Erreurs", "Correcte"}));
    EXPECT_EQ(Cellule(t, "02", TTableauJournee::kNom), "Olympique Vétérans");
    EXPECT_EQ(Cellule(t, "02", TTableauJournee::kOrdres), "02D1J12.ord");
    EXPECT_EQ(Cellule(t, "09", TTableauJournee::kOrdres), "09D1J12.ord (et 9D1J12.ord)");
    EXPECT_EQ(Cellule(t, "05", TTableauJournee::kEquipe), "DEUX_B.BSN, deux_a.bsn");
    EXPECT_EQ(Cellule(t, "02", TTableauJournee::kMessages),
              "Erreurs présentes <Joueur 4 inconnu> <1 AV dans l'équipe> <Règle de la balance non respectée>");
    EXPECT_EQ(
        Cellule(t, "08", TTableauJournee::kMessages),
        "Joueur selectionné plusieurs fois - Fin d'execution | Erreurs présentes <Joueur 11 déjà sélectionné>");
    EXPECT_EQ(t->findChild<QLabel*>("Decompte")->text(),
              "9 équipes : 2 correctes, 2 avec erreurs, 1 sans ordres, 2 sans fichier équipe, 2 illisibles");
    // Une couleur par état, la même sur toute la rangée.
    QSet<QRgb> couleurs;
    for (const char* n : {"01", "02", "03", "04", "06"}) {
        const int r = Rangee(t, n);
        couleurs.insert(Table(t)->item(r, 0)->background().color().rgb());
        EXPECT_EQ(Table(t)->item(r, 0)->background(), Table(t)->item(r, TTableauJournee::kMessages)->background());
    }
    EXPECT_EQ(couleurs.size(), 5);
    EXPECT_EQ(Table(t)->item(Rangee(t, "09"), 0)->background(), Table(t)->item(Rangee(t, "01"), 0)->background());
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
    EXPECT_EQ(Photo(), avant);
}

// Un compte rendu ouvert dans un autre dossier ne change ni où le tableau cherche les ordres
// (il montre le dossier de la journée), ni où s'ouvrent "Vérification" et "Envoyer Ordres".
TEST_F(TableauJournee, UnCROuvertAilleursNeChangeRien) {
    Preparer();
    const QString journee = dossier_.path() + "/";
    ASSERT_TRUE(QDir(dossier_.path()).mkdir("archives"));
    dialogues_.Ouvertures = {Ecrire("archives/match.cr", "x\r\n")};
    Declencher("OuvrirCR1");
    TTableauJournee* t = Ouvrir();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->findChild<QLabel*>("DossierJournee")->text(),
              QString::fromUtf8("Dossier de la journée : ") + journee);
    EXPECT_EQ(Etat(t, "01"), "Correcte");
    EXPECT_EQ(Etat(t, "03"), "Sans ordres");
    for (const char* commande : {"Vrification1", "EnvoyerOrdres1"}) {
        SCOPED_TRACE(commande);
        dialogues_.Ouvertures = {QString()};
        Declencher(commande);
        ASSERT_FALSE(dialogues_.AppelsOuvrir.empty());
        EXPECT_EQ(dialogues_.AppelsOuvrir.back().Dossier, journee);
        EXPECT_TRUE(dialogues_.AppelsOuvrir.back().NomFichier.isEmpty());
    }
}

TEST_F(TableauJournee, TriParColonneAuClicDEnTete) {
    Preparer();
    TTableauJournee* t = Ouvrir();
    ASSERT_NE(t, nullptr);
    QHeaderView* entete = Table(t)->horizontalHeader();
    const int x =
        entete->sectionViewportPosition(TTableauJournee::kEtat) + entete->sectionSize(TTableauJournee::kEtat) / 2;
    QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, QPoint(x, entete->height() / 2));
    const QStringList etats = Colonne(t, TTableauJournee::kEtat);
    const QStringList ordre = {"Correcte", "Erreurs", "Sans ordres", "Fichier équipe introuvable", "Illisible"};
    for (int r = 1; r < etats.size(); ++r) EXPECT_LE(ordre.indexOf(etats[r - 1]), ordre.indexOf(etats[r])) << r;
    EXPECT_EQ(etats.first(), "Correcte");
    QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, QPoint(x, entete->height() / 2));
    EXPECT_EQ(Colonne(t, TTableauJournee::kEtat).first(), "Illisible");
    // Retour au tri par numéro : 01 à 09 dans l'ordre des nombres.
    const int xn = entete->sectionViewportPosition(0) + entete->sectionSize(0) / 2;
    QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, QPoint(xn, entete->height() / 2));
    if (Colonne(t, 0).first() != "01")
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, QPoint(xn, entete->height() / 2));
    EXPECT_EQ(Colonne(t, 0), (QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09"}));
}

TEST_F(TableauJournee, DoubleClicOuvreLesOrdresMenuContextuelSaisieEtEquipe) {
    Preparer();
    TTableauJournee* t = Ouvrir();
    ASSERT_NE(t, nullptr);
    QTableWidget* table = Table(t);
    const QPoint p = table->visualItemRect(table->item(Rangee(t, "02"), TTableauJournee::kNom)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, p);
    ASSERT_EQ(Fenetres().size(), 2);
    EXPECT_NE(DerniereFenetre<TVisuaJournee>(), nullptr);
    EXPECT_EQ(Fenetres().last()->windowTitle(), "Eq. Match [" + Chemin("02D1J12.ord") + "]");
    // Une équipe sans ordres : rien ne s'ouvre.
    const QPoint sans = table->visualItemRect(table->item(Rangee(t, "03"), TTableauJournee::kNom)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, sans);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, sans);
    EXPECT_EQ(Fenetres().size(), 2);

    // Le clic droit montre le menu de la rangée.
    const QPoint droit = table->visualItemRect(table->item(Rangee(t, "01"), TTableauJournee::kNom)).center();
    QContextMenuEvent evenement(QContextMenuEvent::Mouse, droit, table->viewport()->mapToGlobal(droit));
    QApplication::sendEvent(table->viewport(), &evenement);
    QMenu* menu = t->findChild<QMenu*>("MenuRangee");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QStringList legendes;
    for (QAction* a : menu->actions()) legendes << a->text();
    EXPECT_EQ(legendes, (QStringList{"Voir Equipe Match", "Modifier Ordres", "Voir Equipe ini",
                                     QString::fromUtf8("Versions précédentes…"), "", QString::fromUtf8("Répondre"),
                                     "", "Reconduire les ordres",
                                     QString::fromUtf8("Reconduire pour toutes les équipes sans ordres")}));
    menu->findChild<QAction*>("ModifierOrdres")->trigger();
    menu->close();
    ASSERT_EQ(Fenetres().size(), 3);
    EXPECT_NE(DerniereFenetre<TSaisieJbsn>(), nullptr);
    EXPECT_EQ(Titre(Fenetres().last()), Chemin("equipes/canaris.bsn"));
    t->MenuRangee(Rangee(t, "01"))->findChild<QAction*>("VoirEquipe")->trigger();
    ASSERT_EQ(Fenetres().size(), 4);
    EXPECT_NE(DerniereFenetre<TAffichBSN>(), nullptr);
    // Sans fichier équipe unique : la saisie et la visionneuse d'équipe sont grisées.
    QMenu* m4 = t->MenuRangee(Rangee(t, "04"));
    EXPECT_TRUE(m4->findChild<QAction*>("VoirOrdres")->isEnabled());
    EXPECT_FALSE(m4->findChild<QAction*>("ModifierOrdres")->isEnabled());
    EXPECT_FALSE(m4->findChild<QAction*>("VoirEquipe")->isEnabled());
    // Des ordres illisibles : le message d'erreur, par la façade.
    t->MenuRangee(Rangee(t, "06"))->findChild<QAction*>("VoirOrdres")->trigger();
    // Le message, puis le fichier et sa ligne fautive.
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_TRUE(dialogues_.Messages[0].startsWith("'cinq' n'est pas une valeur entière correcte\n"));
    EXPECT_TRUE(dialogues_.Messages[0].endsWith("/6D1J12.ord, ligne 19")) << dialogues_.Messages[0].toStdString();
    EXPECT_EQ(Fenetres().size(), 4);
}

TEST_F(TableauJournee, OrdresDecoupesDuCourrierPendantQueLeTableauEstOuvert) {
    Preparer();
    TTableauJournee* t = Ouvrir();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(Etat(t, "03"), "Sans ordres");
    // Les ordres de l'équipe 3 arrivent par le courrier, découpés par la fenêtre "Ordres SM".
    Declencher("RcupOrdresSM1");
    auto* recup = DerniereFenetre<TOrdreTot>();
    ASSERT_NE(recup, nullptr);
    QString texte = "Bonjour,\n@Begin nr 3\n";
    QFile correct(QString(KRT_DONNEES) + "/verif/correct.ord");
    ASSERT_TRUE(correct.open(QIODevice::ReadOnly));
    const QByteArray octets = correct.readAll();
    texte += VersUnicode(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
    texte.remove('\r');
    texte += "@End\n";
    recup->findChild<QPlainTextEdit*>("texte")->setPlainText(texte);
    EXPECT_TRUE(Fenetres().last()->close());
    ASSERT_TRUE(QFile::exists(Chemin("03D1J12.ord")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Etat(t, "03") == "Correcte"; }, 5000));
    EXPECT_EQ(Cellule(t, "03", TTableauJournee::kOrdres), "03D1J12.ord");
    EXPECT_EQ(Cellule(t, "03", TTableauJournee::kMessages), "Equipe correcte");
    // Seule l'équipe 3 a été revérifiée.
    EXPECT_EQ(t->Reverifiees(), QStringList{"03"});
    EXPECT_EQ(t->findChild<QLabel*>("Decompte")->text(),
              "9 équipes : 3 correctes, 2 avec erreurs, 2 sans fichier équipe, 2 illisibles");
    // Seul le bilan du découpage : aucune boîte du tableau.
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_TRUE(dialogues_.Messages[0].contains("03D1J12.ord"));
}

TEST_F(TableauJournee, FichiersCopiesALaMainEtKrtIniRecrit) {
    Preparer();
    TTableauJournee* t = Ouvrir();
    ASSERT_NE(t, nullptr);
    // Ordres récrits sur place (une copie à la main) : le dossier ne change pas, le fichier si.
    Ecrire("1D1J12.ord", Lire(QString(KRT_DONNEES) + "/verif/erreurs.ord"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Etat(t, "01") == "Erreurs"; }, 5000));
    EXPECT_EQ(t->Reverifiees(), QStringList{"01"});
    // Un fichier équipe qui arrive dans le dossier des équipes.
    QFile::copy(Chemin("equipes/canaris.bsn"), Chemin("equipes/nouvelle.bsn"));
    std::string equipe = Lire(Chemin("equipes/nouvelle.bsn"));
    equipe.replace(equipe.find("Numero_Equipe=1\r"), 16, "Numero_Equipe=4\r");
    Ecrire("equipes/nouvelle.bsn", equipe);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Etat(t, "04") == "Correcte"; }, 5000));
    EXPECT_EQ(t->Reverifiees(), QStringList{"04"});
    // krt.ini récrit (une équipe de moins) : tout est relu.
    std::string ini = Lire(Chemin("krt.ini"));
    const std::string ligne = "09,\"Deux Ordres\",deuxordres@exemple.org,\r\n";
    ini.erase(ini.find(ligne), ligne.size());
    QFile::remove(Chemin("krt.ini"));
    Ecrire("krt.ini", ini);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Table(t)->rowCount() == 8; }, 5000));
    EXPECT_EQ(t->Reverifiees().size(), 8);
    // Actualiser : tout revérifier.
    QTest::mouseClick(t->findChild<QPushButton*>("Actualiser"), Qt::LeftButton);
    EXPECT_EQ(t->Reverifiees().size(), 8);
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

TEST_F(TableauJournee, KrtIniDUnAutreDossierRemplaceParRenommage) {
    Preparer();
    // [REP] désigne "reglages/", où se trouve le krt.ini que le tableau lit et surveille.
    QDir(dossier_.path()).mkpath("reglages");
    std::string ini = Lire(Chemin("krt.ini"));
    const std::string rep = dossier_.path().toStdString() + "/";
    ini.replace(ini.find(rep), rep.size(), rep + "reglages/");
    // Les ordres restent dans le dossier du championnat : RepSauvegarde relatif à krt.ini.
    ini.replace(ini.find("J,12,equipes,./,"), 16, "J,12,../equipes,../,");
    Ecrire("reglages/krt.ini", ini);
    Ecrire("krt.ini", ini);
    principale_->Contexte().RelireIni();
    ASSERT_EQ(principale_->Parametres().RepIni, rep + "reglages/");
    TTableauJournee* t = Ouvrir();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(Table(t)->rowCount(), 9);
    EXPECT_EQ(Etat(t, "01"), "Correcte");
    // Réécriture atomique : un brouillon renommé sur krt.ini.
    const std::string ligne = "01,\"Les Canaris\",canaris@exemple.org,\r\n";
    ini.erase(ini.find(ligne), ligne.size());
    Ecrire("reglages/krt.ini.tmp", ini);
    ASSERT_EQ(std::rename(Chemin("reglages/krt.ini.tmp").toLocal8Bit().constData(),
                          Chemin("reglages/krt.ini").toLocal8Bit().constData()),
              0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Table(t)->rowCount() == 8; }, 5000));
    EXPECT_EQ(Rangee(t, "01"), -1);
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

TEST_F(TableauJournee, KrtIniSansListeDAdresses) {
    Preparer();
    std::string ini = Lire(Chemin("krt.ini"));
    ini.erase(ini.find("[FIN MAIL]\r\n"), 12);
    Ecrire("krt.ini", ini);
    EXPECT_EQ(Ouvrir(), nullptr);
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(dialogues_.Messages, QStringList{"krt.ini : liste d'adresses sans ligne [FIN MAIL]"});
}

// Au clavier : Entrée ouvre les ordres de la rangée courante, Maj+F10 (ou la touche Menu)
// ouvre son menu, comme le double-clic et le clic droit.
TEST_F(TableauJournee, ClavierEntreeEtMajF10) {
    Preparer();
    TTableauJournee* t = Ouvrir();
    ASSERT_NE(t, nullptr);
    QTableWidget* table = Table(t);
    table->setFocus();
    table->setCurrentCell(Rangee(t, "02"), TTableauJournee::kNom);
    QTest::keyClick(table, Qt::Key_Return);
    ASSERT_EQ(Fenetres().size(), 2);
    EXPECT_EQ(Fenetres().last()->windowTitle(), "Eq. Match [" + Chemin("02D1J12.ord") + "]");
    // Entrée du pavé numérique aussi ; une rangée sans ordres n'ouvre rien.
    table->setFocus();
    table->setCurrentCell(Rangee(t, "03"), TTableauJournee::kNom);
    QTest::keyClick(table, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Fenetres().size(), 2);
    EXPECT_TRUE(dialogues_.Messages.isEmpty());

    const auto menuOuvert = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    QTest::keyClick(table, Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = menuOuvert();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "MenuRangee");
    EXPECT_FALSE(menu->findChild<QAction*>("VoirOrdres")->isEnabled());  // la rangée 03, sans ordres
    menu->close();
    QApplication::processEvents();

    table->setCurrentCell(Rangee(t, "02"), TTableauJournee::kNom);
    QTest::keyClick(table, Qt::Key_Menu);
    menu = menuOuvert();
    ASSERT_NE(menu, nullptr);
    QAction* voir = menu->findChild<QAction*>("VoirOrdres");
    ASSERT_TRUE(voir->isEnabled());
    voir->trigger();
    menu->close();
    EXPECT_EQ(Fenetres().size(), 3);
    // F10 seul n'est pas le menu.
    QApplication::processEvents();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F10);
    EXPECT_EQ(menuOuvert(), nullptr);
}

}  // namespace
}  // namespace krt

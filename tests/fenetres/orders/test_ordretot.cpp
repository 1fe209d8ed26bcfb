#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "fenetres/fixture.h"
#include "orders/fenetre_ordretot.h"
#include "orders/fenetre_versionsordres.h"
#include "orders/historique.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "verify/fenetre_tableaujournee.h"

namespace krt {
namespace {

class CourrierRecup : public TFixtureFenetres {
protected:
    TOrdreTot* Ouvrir() {
        CopierExemple();
        // La récupération part d'un dossier sans ordres : l'exemple en apporte.
        for (const QString& f : QDir(dossier_.path()).entryList({"*.ord"}, QDir::Files)) QFile::remove(Chemin(f));
        Demarrer();
        auto& p = principale_->Parametres();
        p.Championnat = "D1";
        p.TypeJournee = "J";
        p.NumJournee = "12";
        Declencher("RcupOrdresSM1");
        return DerniereFenetre<TOrdreTot>();
    }
    // Frappe réelle dans la zone de texte, une ligne après l'autre.
    static void Taper(QPlainTextEdit* zone, const QStringList& lignes) {
        zone->setFocus();
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            if (i > 0) QTest::keyClick(zone, Qt::Key_Return);
            QTest::keyClicks(zone, lignes[i]);
        }
    }
    // Le dossier de la journée tel que le bilan le nomme.
    QString D() const { return dossier_.path() + "/"; }
    QStringList FichiersOrdres() const {
        return QDir(dossier_.path()).entryList({"*.ord"}, QDir::Files, QDir::Name);
    }
};

TEST_F(CourrierRecup, FermerEcritUnFichierParBloc) {
    TOrdreTot* fenetre = Ouvrir();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(Fenetres().last()->windowTitle(), "Ordres SM");
    auto* zone = fenetre->findChild<QPlainTextEdit*>("texte");
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->toPlainText().isEmpty());
    Taper(zone, {"Bonjour,", "@Begin nr 7", "[GENERAL]", "", "# note", "Terrain=Domicile", "@End", "@Begin nr 12",
                 "Nom_Equipe=Les Canaris", "@End"});
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(Lire(Chemin("07D1J12.ord")), "[GENERAL]\r\nTerrain=Domicile\r\n");
    EXPECT_EQ(Lire(Chemin("12D1J12.ord")), "Nom_Equipe=Les Canaris\r\n");
    // Le bilan, avant que la fenêtre ne se ferme ; pas de boîte d'avancement pour si peu.
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("2 fichiers d'ordres écrits dans ") + D() +
                                               " : 07D1J12.ord, 12D1J12.ord"});
    EXPECT_TRUE(dialogues_.TextesProgression.isEmpty());
}

// La fenêtre dit comment elle marche (une ligne qui nomme le dossier de la journée) ;
// "Découper" découpe sans fermer ; ni un second clic ni la fermeture ne redécoupent le même texte.
TEST_F(CourrierRecup, DecouperUneFoisSansFermer) {
    TOrdreTot* fenetre = Ouvrir();
    ASSERT_NE(fenetre, nullptr);
    auto* consigne = fenetre->findChild<QLabel*>("Consigne");
    ASSERT_NE(consigne, nullptr);
    EXPECT_TRUE(consigne->text().contains(QString::fromUtf8("Découper"))) << consigne->text().toStdString();
    EXPECT_TRUE(consigne->text().contains(D())) << consigne->text().toStdString();
    auto* decouper = fenetre->findChild<QPushButton*>("Decouper");
    ASSERT_NE(decouper, nullptr);
    Taper(fenetre->Texte(), {"@Begin nr 7", "a=1", "@End"});
    EXPECT_TRUE(fenetre->isWindowModified());
    QTest::mouseClick(decouper, Qt::LeftButton);
    EXPECT_EQ(Lire(Chemin("07D1J12.ord")), "a=1\r\n");
    EXPECT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_FALSE(fenetre->isWindowModified());
    ASSERT_EQ(Fenetres().size(), 1);
    // L'arbitre corrige le fichier ; le même texte n'est plus découpé, rien n'est demandé.
    Ecrire("07D1J12.ord", "a=corrige\r\n");
    QTest::mouseClick(decouper, Qt::LeftButton);
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_TRUE(dialogues_.Questions.isEmpty());
    EXPECT_EQ(Lire(Chemin("07D1J12.ord")), "a=corrige\r\n");
}

TEST_F(CourrierRecup, FenetreVideNeCreeRien) {
    ASSERT_NE(Ouvrir(), nullptr);
    const QStringList avant = FichiersOrdres();
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_EQ(FichiersOrdres(), avant);
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

TEST_F(CourrierRecup, NumeroDangereuxSauteAvecUnMessage) {
    TOrdreTot* fenetre = Ouvrir();
    ASSERT_NE(fenetre, nullptr);
    fenetre->Texte()->setPlainText(
        QString::fromUtf8("@Begin nr ../x\n[GENERAL]\n@End\n@Begin nr 7\nJournée=12\n@End\n"));
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(Lire(Chemin("07D1J12.ord")),
              "Journ\xE9"
              "e=12\r\n");
    EXPECT_FALSE(QFile::exists(Chemin("../xD1J12.ord")));
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_EQ(dialogues_.Messages[0],
              QString::fromUtf8("1 fichier d'ordres écrit dans ") + D() +
                  QString::fromUtf8(" : 07D1J12.ord\n"
                                    "Bloc d'ordres ignoré : le numéro d'équipe \"../x\" ne peut pas servir de "
                                    "nom de fichier."));
}

// Un remplacé (après la question), un refusé, un lien sauté : une seule boîte fait le bilan.
TEST_F(CourrierRecup, BilanAvantLaFermeture) {
    TOrdreTot* fenetre = Ouvrir();
    ASSERT_NE(fenetre, nullptr);
    Ecrire("12D1J12.ord", "ancien\r\n");
    const QString victime = Ecrire("victime.txt", "intact\r\n");
    ASSERT_TRUE(QFile::link(victime, Chemin("21D1J12.ord")));
    fenetre->Texte()->setPlainText(
        "@Begin nr 7 \na=1\n@End\n@Begin nr 12\t\nb=2\n@End\n"
        "@Begin nr 21\nc=3\n@End\n@Begin nr a/b\nd=4\n@End\n");
    dialogues_.Reponses = {true};
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_EQ(dialogues_.Questions,
              QStringList{QString::fromUtf8(
                  "Remplacer les ordres déjà présents de : 12 Olympique Vétéran (origine inconnue) ?")});
    EXPECT_EQ(
        dialogues_.Messages,
        QStringList{QString::fromUtf8("2 fichiers d'ordres écrits dans ") + D() +
                    QString::fromUtf8(
                        " : 07D1J12.ord, 12D1J12.ord (remplacé)\n"
                        "Bloc d'ordres ignoré : le numéro d'équipe \"a/b\" ne peut pas servir de nom de fichier.\n"
                        "Bloc d'ordres ignoré : le fichier \"21D1J12.ord\" est un lien symbolique, il n'est pas "
                        "remplacé.")});
    EXPECT_EQ(Lire(victime), "intact\r\n");
    EXPECT_EQ(Lire(Chemin("12D1J12.ord")), "b=2\r\n");
}

// Un long courrier montre l'avancement ; "Annuler" arrête entre deux lots : les
// fichiers déjà écrits restent, entiers, le bilan le dit et la fenêtre se ferme.
TEST_F(CourrierRecup, LongCourrierAvancementEtAnnulation) {
    TOrdreTot* fenetre = Ouvrir();
    ASSERT_NE(fenetre, nullptr);
    QString texte;
    for (int b = 100; b < 1100; ++b) texte += QString("@Begin nr %1\nx=%1\n@End\n").arg(b);
    fenetre->Texte()->setPlainText(texte);
    dialogues_.AnnulerA = 256;
    EXPECT_TRUE(Fenetres().last()->close());
    ASSERT_EQ(dialogues_.TextesProgression.size(), 1);
    EXPECT_EQ(dialogues_.TotauxProgression, std::vector<int>{1000});
    ASSERT_FALSE(dialogues_.Avancements.empty());
    const int faits = dialogues_.Avancements.back();
    EXPECT_GE(faits, 256);
    EXPECT_LT(faits, 1000);
    const QStringList fichiers = FichiersOrdres();
    EXPECT_EQ(fichiers.size(), faits);
    for (const QString& f : fichiers) EXPECT_EQ(Lire(Chemin(f)), "x=" + f.left(3).toStdString() + "\r\n");
    EXPECT_TRUE(QDir(dossier_.path()).entryList({".krt-*"}, QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_TRUE(dialogues_.Messages[0].startsWith(QString("%1 fichiers d'ordres").arg(faits)));
    EXPECT_TRUE(dialogues_.Messages[0].endsWith(QString::fromUtf8("Récupération arrêtée avant la fin.")));
}

// Un dossier de la journée qui n'existe pas : rien ne peut s'y créer, l'erreur le nomme, la
// fenêtre reste ouverte avec son texte ; le dossier créé, la fermeture refait tout.
TEST_F(CourrierRecup, FichierImpossibleGardeLaFenetreEtSonTexte) {
    TOrdreTot* fenetre = Ouvrir();
    ASSERT_NE(fenetre, nullptr);
    principale_->Contexte().DossierJournee = VersAnsi(D() + "absent/");
    const QString texte = "@Begin nr 7\na=1\n@End\n@Begin nr 33\nb=2\n@End";
    fenetre->Texte()->setPlainText(texte);
    EXPECT_FALSE(Fenetres().last()->close());
    ASSERT_EQ(Fenetres().size(), 1);
    EXPECT_EQ(fenetre->Texte()->toPlainText(), texte);
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_TRUE(dialogues_.Messages[0].contains(D() + "absent/")) << dialogues_.Messages[0].toStdString();
    ASSERT_TRUE(QDir(dossier_.path()).mkdir("absent"));
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(Lire(Chemin("absent/07D1J12.ord")), "a=1\r\n");
    EXPECT_EQ(Lire(Chemin("absent/33D1J12.ord")), "b=2\r\n");
}

// Un dossier à la place d'un fichier d'ordres : ce bloc est sauté et nommé, les autres écrits.
TEST_F(CourrierRecup, DossierALaPlaceDUnFichierSauteEtNomme) {
    TOrdreTot* fenetre = Ouvrir();
    ASSERT_NE(fenetre, nullptr);
    fenetre->Texte()->setPlainText("@Begin nr 7\na=1\n@End\n@Begin nr 33\nb=2\n@End");
    ASSERT_TRUE(QDir(dossier_.path()).mkdir("33D1J12.ord"));
    EXPECT_TRUE(Fenetres().last()->close());
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_TRUE(dialogues_.Messages[0].contains(D() + "33D1J12.ord")) << dialogues_.Messages[0].toStdString();
    EXPECT_EQ(Lire(Chemin("07D1J12.ord")), "a=1\r\n");
}

// Un compte rendu ouvert dans un autre dossier ne change pas où vont les ordres.
TEST_F(CourrierRecup, UnCROuvertAilleursNeChangeRien) {
    TOrdreTot* fenetre = Ouvrir();
    ASSERT_NE(fenetre, nullptr);
    ASSERT_TRUE(QDir(dossier_.path()).mkdir("archives"));
    const QString cr = Ecrire("archives/match.cr", "x\r\n");
    dialogues_.Ouvertures = {cr};
    Declencher("OuvrirCR1");
    fenetre->Texte()->setPlainText("@Begin nr 44\nc=3\n@End");
    Fenetres().first()->close();
    EXPECT_EQ(Lire(Chemin("44D1J12.ord")), "c=3\r\n");
    EXPECT_FALSE(QFile::exists(Chemin("archives/44D1J12.ord")));
}

// Re-coller le courrier après une correction de l'arbitre : une question ; Non garde ses
// octets ; Oui met les siens dans l'historique, et "Versions précédentes…" du tableau les
// ramène.
TEST_F(CourrierRecup, ReCollerApresLArbitreDemandeNonGardeOuiGardeLHistorique) {
    TOrdreTot* fenetre = Ouvrir();
    ASSERT_NE(fenetre, nullptr);
    const QString courrier = "@Begin nr 12\n[GENERAL]\nTerrain=Domicile\n@End";
    fenetre->Texte()->setPlainText(courrier);
    EXPECT_TRUE(Fenetres().last()->close());
    // L'arbitre corrige (l'écriture de la saisie).
    const std::string corrige = "[GENERAL]\r\nTerrain=Exterieur\r\n";
    EcrireOrdres(VersAnsi(D()), "12D1J12.ord", corrige, {TGenreOrigine::Saisie, {}, 0}, TSiDifferent::Remplacer);
    const QString origine =
        VersUnicode(TexteOrigine(THistoriqueOrdres(VersAnsi(D())).OrigineActuelle("12D1J12.ord")));
    EXPECT_TRUE(origine.startsWith(QString::fromUtf8("corrigés par l'arbitre le "))) << origine.toStdString();

    // Non : les octets de l'arbitre restent.
    Declencher("RcupOrdresSM1");
    DerniereFenetre<TOrdreTot>()->Texte()->setPlainText(courrier);
    dialogues_.Reponses = {false};
    EXPECT_TRUE(Fenetres().last()->close());
    ASSERT_EQ(dialogues_.Questions.size(), 1);
    EXPECT_EQ(
        dialogues_.Questions[0],
        QString::fromUtf8("Remplacer les ordres déjà présents de : 12 Olympique Vétéran (") + origine + ") ?");
    EXPECT_EQ(Lire(Chemin("12D1J12.ord")), corrige);
    EXPECT_TRUE(dialogues_.Messages.last().contains(QString::fromUtf8("Non remplacé")));

    // Oui : les octets du courrier, ceux de l'arbitre dans l'historique.
    Declencher("RcupOrdresSM1");
    DerniereFenetre<TOrdreTot>()->Texte()->setPlainText(courrier);
    dialogues_.Reponses = {true};
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_EQ(dialogues_.Questions.size(), 2);
    EXPECT_EQ(Lire(Chemin("12D1J12.ord")), "[GENERAL]\r\nTerrain=Domicile\r\n");

    // Le tableau : la colonne "Origine", puis "Versions précédentes…" ramène la version de l'arbitre.
    Declencher("TableauJournee1");
    TTableauJournee* t = nullptr;
    for (QMdiSubWindow* sw : Fenetres())
        if (auto* w = qobject_cast<TTableauJournee*>(sw->widget())) t = w;
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->findChild<QLabel*>("DossierJournee")->text().contains(D()));
    auto* table = t->findChild<QTableWidget*>("Tableau");
    int rangee = -1;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, TTableauJournee::kNumero)->text() == "12") rangee = r;
    ASSERT_GE(rangee, 0);
    EXPECT_TRUE(table->item(rangee, TTableauJournee::kOrigine)
                    ->text()
                    .startsWith(QString::fromUtf8("collés du courrier")));
    QMenu* menu = t->MenuRangee(rangee);
    QAction* versions = menu->findChild<QAction*>("VersionsPrecedentes");
    ASSERT_NE(versions, nullptr);
    ASSERT_TRUE(versions->isEnabled());
    versions->trigger();
    menu->deleteLater();
    auto* v = DerniereFenetre<TVersionsOrdres>();
    ASSERT_NE(v, nullptr);
    auto* liste = v->findChild<QListWidget*>("Versions");
    ASSERT_GE(liste->count(), 1);
    EXPECT_TRUE(liste->item(0)->text().contains(QString::fromUtf8("corrigés par l'arbitre")));
    EXPECT_TRUE(v->findChild<QPlainTextEdit*>("Contenu")->toPlainText().contains("Terrain=Exterieur"));
    dialogues_.Confirmations = {true};
    QTest::mouseClick(v->findChild<QPushButton*>("Restaurer"), Qt::LeftButton);
    EXPECT_EQ(Lire(Chemin("12D1J12.ord")), corrige);
    // Les octets du courrier à leur tour dans l'historique.
    EXPECT_TRUE(liste->item(0)->text().contains(QString::fromUtf8("collés du courrier")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return table->item(rangee, TTableauJournee::kOrigine)
                ->text()
                .startsWith(QString::fromUtf8("restaurés"));
        },
        5000));
}

}  // namespace
}  // namespace krt

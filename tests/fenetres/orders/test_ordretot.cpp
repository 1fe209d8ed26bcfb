#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

#include "fenetres/fixture.h"
#include "orders/fenetre_ordretot.h"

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
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("2 fichiers d'ordres écrits : 07D1J12.ord, 12D1J12.ord")});
    EXPECT_TRUE(dialogues_.TextesProgression.isEmpty());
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
              QString::fromUtf8("1 fichier d'ordres écrit : 07D1J12.ord\n"
                                "Bloc d'ordres ignoré : le numéro d'équipe \"../x\" ne peut pas servir de "
                                "nom de fichier."));
}

// Un remplacé, un refusé, un lien sauté : une seule boîte fait le bilan.
TEST_F(CourrierRecup, BilanAvantLaFermeture) {
    TOrdreTot* fenetre = Ouvrir();
    ASSERT_NE(fenetre, nullptr);
    Ecrire("12D1J12.ord", "ancien\r\n");
    const QString victime = Ecrire("victime.txt", "intact\r\n");
    ASSERT_TRUE(QFile::link(victime, Chemin("21D1J12.ord")));
    fenetre->Texte()->setPlainText(
        "@Begin nr 7 \na=1\n@End\n@Begin nr 12\t\nb=2\n@End\n"
        "@Begin nr 21\nc=3\n@End\n@Begin nr a/b\nd=4\n@End\n");
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8(
                  "2 fichiers d'ordres écrits : 07D1J12.ord, 12D1J12.ord (remplacé)\n"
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

TEST_F(CourrierRecup, FichierImpossibleGardeLaFenetreEtSonTexte) {
    TOrdreTot* fenetre = Ouvrir();
    ASSERT_NE(fenetre, nullptr);
    const QString texte = "@Begin nr 7\na=1\n@End\n@Begin nr 33\nb=2\n@End";
    fenetre->Texte()->setPlainText(texte);
    ASSERT_TRUE(QDir(dossier_.path()).mkdir("33D1J12.ord"));
    EXPECT_FALSE(Fenetres().last()->close());
    ASSERT_EQ(Fenetres().size(), 1);
    EXPECT_EQ(fenetre->Texte()->toPlainText(), texte);
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_TRUE(dialogues_.Messages[0].contains("33D1J12.ord")) << dialogues_.Messages[0].toStdString();
    EXPECT_EQ(Lire(Chemin("07D1J12.ord")), "a=1\r\n");
    // Corrigé, la fermeture suivante refait toute la récupération.
    ASSERT_TRUE(QDir(dossier_.path()).rmdir("33D1J12.ord"));
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(Lire(Chemin("33D1J12.ord")), "b=2\r\n");
}

TEST_F(CourrierRecup, DossierCourantDuDernierDialogue) {
    TOrdreTot* fenetre = Ouvrir();
    ASSERT_NE(fenetre, nullptr);
    ASSERT_TRUE(QDir(dossier_.path()).mkdir("ailleurs"));
    // Un fichier choisi dans un dialogue fait de son dossier le dossier courant.
    const QString cr = Ecrire("ailleurs/match.cr", "x\r\n");
    dialogues_.Ouvertures = {cr};
    Declencher("OuvrirCR1");
    fenetre->Texte()->setPlainText("@Begin nr 44\nc=3\n@End");
    Fenetres().first()->close();
    EXPECT_EQ(Lire(Chemin("ailleurs/44D1J12.ord")), "c=3\r\n");
    EXPECT_FALSE(QFile::exists(Chemin("44D1J12.ord")));
}

}  // namespace
}  // namespace krt

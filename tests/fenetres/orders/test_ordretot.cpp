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
    Taper(zone, {"Bonjour,", "@Begin nr 7", "[GENERAL]", "", "# note", "Terrain=Domicile", "@End",
                 "@Begin nr 12", "Nom_Equipe=Les Canaris", "@End"});
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(Lire(Chemin("07D1J12.ord")), "[GENERAL]\r\nTerrain=Domicile\r\n");
    EXPECT_EQ(Lire(Chemin("12D1J12.ord")), "Nom_Equipe=Les Canaris\r\n");
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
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
    fenetre->Texte()->setPlainText(QString::fromUtf8("@Begin nr ../x\n[GENERAL]\n@End\n@Begin nr 7\nJournée=12\n@End\n"));
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(Lire(Chemin("07D1J12.ord")), "Journ\xE9""e=12\r\n");
    EXPECT_FALSE(QFile::exists(Chemin("../xD1J12.ord")));
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_EQ(dialogues_.Messages[0],
              QString::fromUtf8("Bloc d'ordres ignoré : le numéro d'équipe \"../x\" ne peut pas servir de "
                                "nom de fichier."));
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

// "Relever le courrier" dans le bureau : la boîte demandée une fois et gardée dans krt.ini,
// l'avancement annulable, le résumé triable dont une rangée ouvre les ordres, la question
// avant de remplacer des ordres corrigés par l'arbitre.
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QTableWidget>
#include <QTest>

#include "fenetres/fixture.h"
#include "orders/fenetre_releve.h"
#include "orders/fenetre_visuajournee.h"
#include "verify/fenetre_tableaujournee.h"

namespace krt {
namespace {

class ReleveCourrier : public TFixtureFenetres {
protected:
    // Une mbox écrite par le module mailbox de Python : les ordres de l'exemple collés par les
    // Canaris (07), puis par un intrus pour 12.
    QString EcrireBoite() {
        const QString chemin = Chemin("boite.mbox");
        const char* script = R"(import mailbox, sys
from email.mime.text import MIMEText
b = mailbox.mbox(sys.argv[1])
ordres = open(sys.argv[2], encoding="cp1252", newline="").read().replace("\r\n", "\n")
for de, n, date in [("Les Canaris <canaris@exemple.org>", "7", "Sat, 12 Dec 2026 09:00:00 +0100"),
                    ("intrus@ailleurs.org", "12", "Sat, 12 Dec 2026 09:05:00 +0100")]:
    m = MIMEText("Bonjour\n@Begin nr %s\n%s@End\n" % (n, ordres), "plain", "utf-8")
    m["From"] = de
    m["Date"] = date
    b.add(m)
b.flush()
)";
        EXPECT_EQ(QProcess::execute("python3", {"-c", QString::fromUtf8(script), chemin, Chemin("7D1J12.ord")}),
                  0);
        // Les ordres attendus : le fichier sans sa première ligne, le commentaire "#Fichier créé…".
        const std::string ordres = Lire(Chemin("7D1J12.ord"));
        attendus_ = ordres.substr(ordres.find("\r\n") + 2);
        return chemin;
    }
    QTableWidget* Liste() {
        auto* resume = DerniereFenetre<TReleveCourrier>();
        return resume != nullptr ? resume->findChild<QTableWidget*>("Liste") : nullptr;
    }
    int Rangee(QTableWidget* t, const QString& numero) {
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 0)->text() == numero) return r;
        return -1;
    }
    std::string attendus_;
};

TEST_F(ReleveCourrier, BoiteGardeeResumeTriableEtOrdresOuverts) {
    CopierExemple();
    const QString boite = EcrireBoite();
    const std::string ordres12 = Lire(Chemin("12D1J12.ord"));
    Demarrer();
    dialogues_.Saisies.push_back(boite);
    Declencher("ReleverCourrier1");
    ASSERT_EQ(dialogues_.TitresSaisie.size(), 1);
    EXPECT_NE(Lire(Chemin("krt.ini")).find("[BOITE]\r\n" + boite.toStdString() + "\r\n"), std::string::npos);
    EXPECT_EQ(dialogues_.TextesProgression, QStringList{"Relevé du courrier…"});
    EXPECT_EQ(Lire(Chemin("07D1J12.ord")), attendus_);
    EXPECT_EQ(Lire(Chemin("12D1J12.ord")), ordres12);

    QTableWidget* t = Liste();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->rowCount(), 2);
    const int r07 = Rangee(t, "07"), r12 = Rangee(t, "12");
    ASSERT_GE(r07, 0);
    ASSERT_GE(r12, 0);
    EXPECT_EQ(t->item(r07, 4)->text(), "écrit");
    EXPECT_EQ(t->item(r12, 4)->text(), "ignoré");
    EXPECT_EQ(t->item(r12, 5)->text(), "expéditeur intrus@ailleurs.org n'est pas l'adresse de l'équipe 12");
    EXPECT_EQ(DerniereFenetre<TReleveCourrier>()->findChild<QLabel*>("Decompte")->text(),
              "2 blocs : 1 écrit, 1 ignoré");
    // La fenêtre s'ouvre assez large pour lire le détail entier.
    QCoreApplication::processEvents();
    EXPECT_GE(t->viewport()->width(), t->horizontalHeader()->sectionViewportPosition(5) +
                                          t->fontMetrics().horizontalAdvance(t->item(r12, 5)->text()));

    // Un clic sur l'en-tête "Issue" trie les rangées (écrit avant ignoré, puis l'inverse).
    QHeaderView* entete = t->horizontalHeader();
    const QPoint issue(entete->sectionViewportPosition(4) + entete->sectionSize(4) / 2, entete->height() / 2);
    QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, issue);
    const QString premier = t->item(0, 4)->text();
    QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, issue);
    EXPECT_NE(t->item(0, 4)->text(), premier);

    // Double clic sur la rangée 07 : la visionneuse de ces ordres.
    const QPoint p = t->visualItemRect(t->item(Rangee(t, "07"), 1)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
    ASSERT_NE(DerniereFenetre<TVisuaJournee>(), nullptr);
    // Le dossier de la journée de l'exemple est "./" : celui de krt.ini.
    EXPECT_EQ(QFileInfo(Fenetres().last()->windowTitle().section('[', 1).chopped(1)),
              QFileInfo(Chemin("07D1J12.ord")));
}

// Dans un bureau étroit, le résumé ne déborde pas de la zone des fenêtres : le détail se lit
// en faisant défiler.
TEST_F(ReleveCourrier, BureauEtroitLeResumeResteDansLaZone) {
    CopierExemple();
    const QString boite = EcrireBoite();
    Demarrer();
    principale_->resize(640, 480);
    QCoreApplication::processEvents();
    dialogues_.Saisies.push_back(boite);
    Declencher("ReleverCourrier1");
    ASSERT_NE(DerniereFenetre<TReleveCourrier>(), nullptr);
    EXPECT_LE(Fenetres().last()->width(), principale_->Zone()->viewport()->width());
}

TEST_F(ReleveCourrier, SecondReleveSansQuestionPuisOrdresCorrigesGardes) {
    CopierExemple();
    const QString boite = EcrireBoite();
    Demarrer();
    dialogues_.Saisies.push_back(boite);
    Declencher("ReleverCourrier1");
    // La boîte est gardée : plus de question, et rien ne change.
    Declencher("relevebtn");
    EXPECT_EQ(dialogues_.TitresSaisie.size(), 1);
    QTableWidget* t = Liste();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->item(Rangee(t, "07"), 4)->text(), "inchangé");

    // L'arbitre corrige les ordres ; il refuse de les remplacer.
    const std::string corriges = attendus_ + "\r\n";
    Ecrire("07D1J12.ord", corriges);
    dialogues_.Reponses.push_back(false);
    Declencher("ReleverCourrier1");
    ASSERT_EQ(dialogues_.Questions.size(), 1);
    EXPECT_TRUE(dialogues_.Questions[0].startsWith("Remplacer les ordres déjà présents de : 07 Les Canaris"))
        << dialogues_.Questions[0].toStdString();
    t = Liste();
    EXPECT_EQ(t->item(Rangee(t, "07"), 4)->text(), "ignoré");
    EXPECT_EQ(t->item(Rangee(t, "07"), 5)->text(), "ordres corrigés par l'arbitre");
    EXPECT_EQ(Lire(Chemin("07D1J12.ord")), corriges);

    // Oui : remplacés, les octets de l'arbitre gardés dans l'historique.
    dialogues_.Reponses.push_back(true);
    Declencher("ReleverCourrier1");
    t = Liste();
    EXPECT_EQ(t->item(Rangee(t, "07"), 4)->text(), "remplacé");
    EXPECT_EQ(Lire(Chemin("07D1J12.ord")), attendus_);
}

TEST_F(ReleveCourrier, LeTableauOuvertReverifieEtMontreLOrigine) {
    CopierExemple();
    const QString boite = EcrireBoite();
    Demarrer();
    Declencher("TableauJournee1");
    auto* tableau = DerniereFenetre<TTableauJournee>();
    ASSERT_NE(tableau, nullptr);
    auto* table = tableau->findChild<QTableWidget*>("Tableau");
    ASSERT_NE(table, nullptr);
    const auto origine07 = [table]() -> QString {
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, TTableauJournee::kNumero)->text() == "07")
                return table->item(r, TTableauJournee::kOrigine)->text();
        return {};
    };
    dialogues_.Saisies.push_back(boite);
    Declencher("ReleverCourrier1");
    // Le tableau surveille le dossier de la journée : la rangée 07 est revérifiée seule.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return origine07().startsWith("courrier de canaris@exemple.org le 12/12 "); }, 5000))
        << origine07().toStdString();
}

TEST_F(ReleveCourrier, AnnulerEntreDeuxMessagesNEcritRien) {
    CopierExemple();
    const QString boite = EcrireBoite();
    Demarrer();
    dialogues_.Saisies.push_back(boite);
    dialogues_.AnnulerA = 1;
    Declencher("ReleverCourrier1");
    EXPECT_EQ(dialogues_.Avancements.size(), 1u);
    EXPECT_EQ(dialogues_.Messages, QStringList{"Relevé annulé : aucun fichier n'a été écrit."});
    EXPECT_FALSE(QFile::exists(Chemin("07D1J12.ord")));
    EXPECT_EQ(Liste(), nullptr);
}

TEST_F(ReleveCourrier, SaisieAnnuleeNeGardeRien) {
    CopierExemple();
    Demarrer();
    dialogues_.Saisies.push_back(QString());
    Declencher("ReleverCourrier1");
    EXPECT_EQ(Lire(Chemin("krt.ini")).find("[BOITE]"), std::string::npos);
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

TEST_F(ReleveCourrier, BoiteIntrouvableLeDitPuisEstRedemandee) {
    CopierExemple();
    Demarrer();
    dialogues_.Saisies.push_back(Chemin("absente.mbox"));
    Declencher("ReleverCourrier1");
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_TRUE(dialogues_.Messages[0].startsWith("Fichier introuvable")) << dialogues_.Messages[0].toStdString();
    // La boîte gardée a disparu : la suivante est demandée et remplace l'ancienne dans krt.ini.
    const QString boite = EcrireBoite();
    dialogues_.Saisies.push_back(boite);
    Declencher("ReleverCourrier1");
    EXPECT_EQ(dialogues_.TitresSaisie.size(), 2);
    EXPECT_NE(Lire(Chemin("krt.ini")).find("[BOITE]\r\n" + boite.toStdString() + "\r\n"), std::string::npos);
    EXPECT_EQ(Lire(Chemin("07D1J12.ord")), attendus_);
}

}  // namespace
}  // namespace krt

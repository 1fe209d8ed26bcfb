// Réponses aux équipes depuis le tableau de la journée : une rangée (menu contextuel), les
// rangées choisies ("Répondre"), toutes ("Répondre à tous").
#include <sys/time.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>

#include "fenetres/fixture.h"
#include "verify/fenetre_tableaujournee.h"

namespace krt {
namespace {

// Fixture for the reply tests; SetUp leaves tableau_ pointing at the day table that was opened,
// and every helper below reads through it.
class TableauReponses : public TFixtureFenetres {
protected:
    // Le championnat d'essai de tous les états ; les fichiers message dans un dossier du test.
    void SetUp() override {
        TFixtureFenetres::SetUp();
        // The files are put in place before Demarrer, and the table command is triggered only
        // after it; if several subwindows hold a TTableauJournee, the loop keeps the last one.
        DossierTemporairePropre();
        CopierChampionnatJournee();
        Ecrire("krtmess.ini", "L'arbitre\r\n");
        Demarrer();
        Declencher("TableauJournee1");
        for (QMdiSubWindow* s : Fenetres())
            if (auto* t = qobject_cast<TTableauJournee*>(s->widget())) tableau_ = t;
        // A fatal assertion in SetUp stops the test before its body runs, so no test below ever
        // uses a null tableau_.
        ASSERT_NE(tableau_, nullptr);
    }
    QTableWidget* Table() const { return tableau_->findChild<QTableWidget*>("Tableau"); }
    // Rows are found by the text of the number column rather than by index, since the order of the
    // rows is not fixed; returns -1 when no row has that number.
    int Rangee(const QString& numero) const {
        for (int r = 0; r < Table()->rowCount(); ++r)
            if (Table()->item(r, TTableauJournee::kNumero)->text() == numero) return r;
        return -1;
    }
    void Cliquer(const char* bouton) {
        auto* b = tableau_->findChild<QPushButton*>(bouton);
        ASSERT_NE(b, nullptr) << bouton;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Clicks the centre of the row's name cell; passing Qt::ControlModifier adds the row to the
    // current selection instead of replacing it.
    void ChoisirRangee(const QString& numero, Qt::KeyboardModifiers touches = {}) {
        const int r = Rangee(numero);
        ASSERT_GE(r, 0) << numero.toStdString();
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, touches,
                          Table()->visualItemRect(Table()->item(r, TTableauJournee::kNom)).center());
    }
    // Objet et destinataire de chaque message remis, dans l'ordre.
    QStringList Remis() const {
        QStringList remis;
        for (const auto& l : services_.Lancements) {
            // Only launches whose first argument is a message file are read; the others are
            // skipped.
            if (l.Arguments.empty()) continue;
            const std::string m = Lire(QString::fromStdString(l.Arguments[0]));
            const auto to = m.find("To: ") + 4, sujet = m.find("Subject: ") + 9;
            remis << QString::fromLatin1(m.substr(to, m.find(";", to) - to)) + " | " +
                         QString::fromLatin1(m.substr(sujet, m.find("\r\n", sujet) - sujet));
        }
        return remis;
    }
    TTableauJournee* tableau_ = nullptr;
};

TEST_F(TableauReponses, RepondreATousUnMessageParEquipeEtUnBilan) {
    // One queued yes answers the single confirmation question.
    dialogues_.Confirmations = {true};
    Cliquer("RepondreTous");
    EXPECT_EQ(dialogues_.QuestionsConfirmees, QStringList{QString::fromUtf8("Envoyer la réponse à 9 équipes ?")});
    // Six of the nine teams get a message. Teams 04, 05 and 07 are refused in the summary below,
    // while 06, whose orders could not be read, is still answered with "erreurs".
    EXPECT_EQ(
        Remis(),
        (QStringList{"canaris@exemple.org | Ordres J12 - Les Canaris : correctes",
                     QString::fromLatin1("veterans@exemple.org | Ordres J12 - Olympique V\xe9t\xe9rans : erreurs"),
                     QString::fromLatin1("sans@exemple.org | Ordres J12 - Sans Ordres : non re\xe7ues"),
                     "abimes@exemple.org | Ordres J12 - Ordres Abimes : erreurs",
                     "doublon@exemple.org | Ordres J12 - Doublon : erreurs",
                     "deuxordres@exemple.org | Ordres J12 - Deux Ordres : correctes"}));
    const QString refus = QString::fromUtf8("pas de réponse : les ordres n'ont pas pu être vérifiés");
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("6 messages remis au client de courrier sur 9.\nNon remis :\n") +
                          "04 Sans Equipe (sansequipe@exemple.org) : " + refus +
                          QString::fromUtf8(" (Fichier équipe introuvable)\n") +
                          "05 Deux Equipes (deux@exemple.org) : " + refus +
                          QString::fromUtf8(" (Fichier équipe introuvable)\n") +
                          "07 Equipe Abimee (abimee@exemple.org) : " + refus + " (Illisible)"});
}

TEST_F(TableauReponses, RangeesChoisiesEtRangeeDuMenu) {
    ChoisirRangee("01");
    // Ctrl keeps 01 selected, so the confirmation counts 2 teams.
    ChoisirRangee("03", Qt::ControlModifier);
    dialogues_.Confirmations = {true};
    Cliquer("Repondre");
    EXPECT_EQ(dialogues_.QuestionsConfirmees, QStringList{QString::fromUtf8("Envoyer la réponse à 2 équipes ?")});
    EXPECT_EQ(Remis(),
              (QStringList{"canaris@exemple.org | Ordres J12 - Les Canaris : correctes",
                           QString::fromLatin1("sans@exemple.org | Ordres J12 - Sans Ordres : non re\xe7ues")}));
    EXPECT_EQ(dialogues_.Messages, QStringList{"2 messages remis au client de courrier."});

    // Le menu contextuel d'une rangée ; l'arbitre renonce.
    services_.Lancements.clear();
    dialogues_.QuestionsConfirmees.clear();
    // The queued no declines the single-row question, so nothing is sent.
    dialogues_.Confirmations = {false};
    // The test deletes the returned menu itself at the end.
    QMenu* menu = tableau_->MenuRangee(Rangee("02"));
    QAction* repondre = menu->findChild<QAction*>("RepondreRangee");
    ASSERT_NE(repondre, nullptr);
    EXPECT_EQ(repondre->text(), QString::fromUtf8("Répondre"));
    repondre->trigger();
    EXPECT_EQ(dialogues_.QuestionsConfirmees,
              QStringList{QString::fromUtf8("Envoyer la réponse à Olympique Vétérans (veterans@exemple.org) ?")});
    // Declining the confirmation launches nothing.
    EXPECT_TRUE(services_.Lancements.empty());
    delete menu;
}

TEST_F(TableauReponses, SansRangeeChoisieUnMessage) {
    // With no row selected, Repondre shows an explanation and asks no confirmation.
    Table()->clearSelection();
    Cliquer("Repondre");
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("Choisissez d'abord dans le tableau les équipes à qui répondre.")});
    EXPECT_TRUE(dialogues_.QuestionsConfirmees.isEmpty());
}

// Des ordres coupés du courrier à l'instant, avant que la surveillance ne les ait vus : la
// réponse part sur ce qui est sur le disque.
TEST_F(TableauReponses, LesOrdresArrivesJusteAvantSontVus) {
    ChoisirRangee("03");
    // The orders are copied right after 03 is selected. The reply reads the disk, so 03 is
    // answered "correctes" instead of "non reçues".
    ASSERT_TRUE(QFile::copy(Chemin("1D1J12.ord"), Chemin("03D1J12.ord")));
    dialogues_.Confirmations = {true};
    Cliquer("Repondre");
    EXPECT_EQ(Remis(), QStringList{"sans@exemple.org | Ordres J12 - Sans Ordres : correctes"});
}

}  // namespace
}  // namespace krt

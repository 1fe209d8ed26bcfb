// Ordres reconduits depuis le tableau de la journée : une rangée "Sans ordres" (menu
// contextuel) ou toutes, les rangées revérifiées aussitôt.
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QTableWidget>

#include "fenetres/fixture.h"
#include "verify/fenetre_tableaujournee.h"

namespace krt {
namespace {

class TableauReconduite : public TFixtureFenetres {
protected:
    // Le championnat d'essai ; 01 et 08 perdent leurs ordres de la journée 12 ; 01 et 03 ont
    // des ordres de la journée 11 (sous l'un et l'autre nom), 08 n'en a pas.
    void Preparer(const std::string& ligneJournee = "J,12,equipes,./,11,") {
        CopierChampionnatJournee();
        RemplacerDansIni("J,12,equipes,./,11,", ligneJournee);
        ordresJ12_ = Lire(Chemin("1D1J12.ord"));
        std::string j11 = ordresJ12_;
        // 10 is the byte length of the matched text, so only the day number is swapped; the rest
        // of the J12 orders is kept.
        j11.replace(j11.find("Journ\xe9"
                             "e=12"),
                    10,
                    "Journ\xe9"
                    "e=11");
        // Team 01's file uses a zero-padded number and team 03's does not, so both name forms are
        // exercised.
        Ecrire("01D1J11.ord", j11);
        Ecrire("3D1J11.ord", j11);
        ASSERT_TRUE(QFile::remove(Chemin("1D1J12.ord")));
        ASSERT_TRUE(QFile::remove(Chemin("8D1J12.ord")));
        Demarrer();
        Declencher("TableauJournee1");
        // Keeps the last day-table subwindow if several are open.
        for (QMdiSubWindow* s : Fenetres())
            if (auto* t = qobject_cast<TTableauJournee*>(s->widget())) tableau_ = t;
        ASSERT_NE(tableau_, nullptr);
    }
    QTableWidget* Table() const { return tableau_->findChild<QTableWidget*>("Tableau"); }
    int Rangee(const QString& numero) const {
        for (int r = 0; r < Table()->rowCount(); ++r)
            if (Table()->item(r, TTableauJournee::kNumero)->text() == numero) return r;
        return -1;
    }
    QString Etat(const QString& numero) const {
        return Table()->item(Rangee(numero), TTableauJournee::kEtat)->text();
    }
    // L'action du menu d'une rangée, déclenchée comme un clic ; false si elle est grisée.
    bool Choisir(const QString& numero, const char* action) {
        // The caller owns the returned menu, hence the delete below.
        QMenu* menu = tableau_->MenuRangee(Rangee(numero));
        QAction* a = menu->findChild<QAction*>(action);
        // EXPECT rather than ASSERT, because ASSERT cannot return a bool; the null test below
        // keeps a missing action from being triggered.
        EXPECT_NE(a, nullptr) << action;
        const bool actif = a && a->isEnabled();
        if (actif) a->trigger();
        delete menu;
        return actif;
    }
    // Maps every file path under the test folder to its bytes; equal snapshots show nothing was
    // written, changed or removed.
    QMap<QString, QByteArray> Photo() const {
        QMap<QString, QByteArray> p;
        QDirIterator it(dossier_.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) p[f.fileName()] = f.readAll();
        }
        return p;
    }
    TTableauJournee* tableau_ = nullptr;
    std::string ordresJ12_;
};

TEST_F(TableauReconduite, UneRangeeSansOrdres) {
    Preparer();
    ASSERT_EQ(Etat("03"), "Sans ordres");
    // Row 02 still has its orders, so the action is greyed out.
    EXPECT_FALSE(Choisir("02", "ReconduireOrdres")) << "des ordres sont déjà là";
    EXPECT_EQ(tableau_->MenuRangee(Rangee("03"))->findChild<QAction*>("ReconduireOrdres")->text(),
              QString::fromUtf8("Reconduire les ordres"));
    EXPECT_TRUE(Choisir("03", "ReconduireOrdres"));
    // Sans question ; écrits sous le nom de la journée, revérifiés aussitôt.
    EXPECT_TRUE(dialogues_.QuestionsConfirmees.isEmpty());
    EXPECT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join('\n').toStdString();
    EXPECT_EQ(Lire(Chemin("3D1J12.ord")), ordresJ12_);
    EXPECT_EQ(Etat("03"), "Correcte");
    EXPECT_EQ(tableau_->Reverifiees(), QStringList{"03"});
    // Only the chosen row is rechecked; 01 stays without orders.
    EXPECT_EQ(Etat("01"), "Sans ordres");

    // Une équipe sans ordres précédents reste sans ordres, et l'arbitre le sait.
    EXPECT_TRUE(Choisir("08", "ReconduireOrdres"));
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8(
                  "Aucun ordre de la journée 11 à reprendre, l'équipe reste sans ordres :\n08 Doublon")});
    EXPECT_EQ(Etat("08"), "Sans ordres");
    EXPECT_FALSE(QFile::exists(Chemin("8D1J12.ord")));
}

TEST_F(TableauReconduite, ToutesLesEquipesSansOrdresUneConfirmation) {
    Preparer();
    const auto avant = Photo();
    const QString question = QString::fromUtf8(
        "Reconduire les ordres de la journée 11 pour :\n01 Les Canaris\n03 Sans Ordres\n\n"
        "Aucun ordre de la journée 11 à reprendre, l'équipe reste sans ordres :\n08 Doublon");
    dialogues_.Confirmations = {false};
    // "Tous" acts on every row whatever row it is picked from. The one question lists 01 and 03
    // and notes that 08 has no J11 orders.
    EXPECT_TRUE(Choisir("05", "ReconduireTous"));
    EXPECT_EQ(dialogues_.QuestionsConfirmees, QStringList{question});
    EXPECT_EQ(Photo(), avant) << "l'arbitre a renoncé";

    dialogues_.QuestionsConfirmees.clear();
    dialogues_.Confirmations = {true};
    EXPECT_TRUE(Choisir("05", "ReconduireTous"));
    EXPECT_EQ(dialogues_.QuestionsConfirmees, QStringList{question});
    EXPECT_EQ(Lire(Chemin("1D1J12.ord")), ordresJ12_);
    EXPECT_EQ(Lire(Chemin("3D1J12.ord")), ordresJ12_);
    EXPECT_EQ(Etat("01"), "Correcte");
    EXPECT_EQ(Etat("03"), "Correcte");
    EXPECT_EQ(Etat("08"), "Sans ordres");
    EXPECT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join('\n').toStdString();

    // Une seconde fois : rien à reconduire, rien ne change.
    const auto apres = Photo();
    dialogues_.QuestionsConfirmees.clear();
    EXPECT_TRUE(Choisir("08", "ReconduireTous"));
    EXPECT_TRUE(dialogues_.QuestionsConfirmees.isEmpty());
    EXPECT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_EQ(Photo(), apres);
}

TEST_F(TableauReconduite, DerniereJourneeFausseUnMessageRienDEcrit) {
    // "onze" is not a day number: one message, no file written, and the row keeps its state.
    Preparer("J,12,equipes,./,onze,");
    const auto avant = Photo();
    EXPECT_TRUE(Choisir("03", "ReconduireOrdres"));
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_TRUE(dialogues_.Messages.front().startsWith(
        QString::fromUtf8("La dernière journée « onze » de krt.ini n'est pas un numéro de journée")))
        << dialogues_.Messages.front().toStdString();
    EXPECT_EQ(Photo(), avant);
    EXPECT_EQ(Etat("03"), "Sans ordres");
}

TEST_F(TableauReconduite, LaReponseDitQueLesOrdresSontReconduits) {
    DossierTemporairePropre();
    Ecrire("krtmess.ini", "L'arbitre\r\n");
    Preparer();
    ASSERT_TRUE(Choisir("03", "ReconduireOrdres"));
    dialogues_.Confirmations = {true, true};
    ASSERT_TRUE(Choisir("03", "RepondreRangee"));
    ASSERT_TRUE(Choisir("02", "RepondreRangee"));
    // Les fichiers message remis, dans l'ordre.
    std::vector<std::string> messages;
    // Launches without arguments are bare client starts; only those with a file contribute a
    // message, in launch order.
    for (const auto& l : services_.Lancements)
        if (!l.Arguments.empty()) messages.push_back(Lire(QString::fromStdString(l.Arguments[0])));
    ASSERT_EQ(messages.size(), 2u);
    const std::string& reconduits = messages[0];
    // The reconducted orders are rechecked, so the subject reports them as correct.
    EXPECT_NE(reconduits.find("Subject: Ordres J12 - Sans Ordres : correctes\r\n"), std::string::npos);
    // The reconduction notice comes right after the header, before the team line of the orders.
    EXPECT_NE(reconduits.find("\r\n\r\nVos ordres de la journ\xe9"
                              "e 11 ont \xe9t\xe9 reconduits\r\n\r\nEquipe : Les Canaris\r\n"),
              std::string::npos)
        << reconduits;
    // Des ordres reçus ne le disent pas.
    const std::string& recus = messages[1];
    EXPECT_EQ(recus.find("reconduits"), std::string::npos);
    EXPECT_NE(recus.find("Ordres re\xe7us pour la journ\xe9"
                         "e J12 :"),
              std::string::npos);
}

}  // namespace
}  // namespace krt

// L'envoi direct depuis le bureau ([ENVOI] donné) : « Répondre à tous » confirme une fois en
// comptant les messages, envoie avec une boîte d'avancement annulable, finit par le bilan ;
// la colonne « Réponse » lit le registre envoyes.mbox. Et le champ du programme d'envoi de la
// configuration du courrier, avec « Choisir… » et « Essai ».
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "courrier_reel.h"
#include "fenetres/fixture.h"
#include "mail/fenetre_configkrt.h"
#include "mime/sortant.h"
#include "ui/codec.h"
#include "verify/fenetre_tableaujournee.h"

namespace krt {
namespace {

// Works on a championship-day copy with a message text, so sending from the day table uses the
// [ENVOI] program instead of launching a mail client.
class EnvoiDirectBureau : public TFixtureFenetres {
protected:
    void SetUp() override {
        TFixtureFenetres::SetUp();
        DossierTemporairePropre();
        CopierChampionnatJournee();
        Ecrire("krtmess.ini", "L'arbitre\r\n");
    }
    // Un programme d'envoi : refuse doublon@ (sortie 75, une ligne d'erreur), accepte le reste.
    QString Programme() {
        // The script reads the whole message from stdin. For a doublon@ recipient it writes one
        // stderr line and exits 75; otherwise it exits 0.
        const QString chemin =
            Ecrire("envoi.sh",
                   "#!/bin/sh\nm=$(cat)\ncase \"$m\" in *doublon@*) echo 'msmtp: boite pleine' >&2; "
                   "exit 75;; esac\n");
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return chemin;
    }
    void Envoi(const QString& programme) {
        // Inserts the sender and the program path before [FIN]; the path goes through VersAnsi
        // first, like the rest of the ini text.
        RemplacerDansIni("[FIN]\r\n", "[MAIL DE]\r\narbitre@exemple.org\r\n[ENVOI]\r\n" + VersAnsi(programme) +
                                          "\r\n[FIN]\r\n");
    }
    void OuvrirTableau() {
        Demarrer();
        Declencher("TableauJournee1");
        tableau_ = DerniereFenetre<TTableauJournee>();
        ASSERT_NE(tableau_, nullptr);
    }
    QTableWidget* Table() const { return tableau_->findChild<QTableWidget*>("Tableau"); }
    // Returns "?" when no row carries that number, so an unknown team fails the comparison instead
    // of matching an empty cell.
    QString Reponse(const QString& numero) const {
        for (int r = 0; r < Table()->rowCount(); ++r)
            if (Table()->item(r, TTableauJournee::kNumero)->text() == numero)
                return Table()->item(r, TTableauJournee::kReponse)->text();
        return "?";
    }
    void Cliquer(QWidget* fenetre, const char* bouton) {
        auto* b = fenetre->findChild<QPushButton*>(bouton);
        ASSERT_NE(b, nullptr) << bouton;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Parses envoyes.mbox, the record of accepted sends; its size counts the messages that went
    // out.
    std::vector<mime::TEnvoiLu> Registre() const { return mime::LireBoite(VersAnsi(Chemin("envoyes.mbox"))); }
    TTableauJournee* tableau_ = nullptr;
};

TEST_F(EnvoiDirectBureau, RepondreATousUneConfirmationAvancementBilanEtColonne) {
    Envoi(Programme());
    OuvrirTableau();
    EXPECT_EQ(Table()->horizontalHeaderItem(TTableauJournee::kReponse)->text(), QString::fromUtf8("Réponse"));
    EXPECT_EQ(Reponse("01"), "");
    dialogues_.Confirmations = {true};
    Cliquer(tableau_, "RepondreTous");
    // 9 équipes, 3 sans réponse possible : 6 messages.
    EXPECT_EQ(dialogues_.QuestionsConfirmees, QStringList{"Envoyer 6 messages ?"});
    EXPECT_TRUE(services_.Lancements.empty()) << "le client de courrier ne doit pas être lancé";
    EXPECT_EQ(dialogues_.TextesProgression, QStringList{QString::fromUtf8("Envoi des messages…")});
    EXPECT_EQ(dialogues_.TotauxProgression, std::vector<int>{9});
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    const QString bilan = dialogues_.Messages[0];
    EXPECT_TRUE(bilan.startsWith(QString::fromUtf8("5 messages envoyés sur 9.\nNon envoyés :\n")))
        << bilan.toStdString();
    EXPECT_TRUE(bilan.endsWith("08 Doublon (doublon@exemple.org) : msmtp: boite pleine")) << bilan.toStdString();
    // The summary itself never contains the word used for a single successful send.
    EXPECT_FALSE(bilan.contains(QString::fromUtf8("Envoyé")));
    EXPECT_EQ(Registre().size(), 5u);
    EXPECT_TRUE(Reponse("01").startsWith(QString::fromUtf8("envoyée le "))) << Reponse("01").toStdString();
    EXPECT_TRUE(Reponse("03").startsWith(QString::fromUtf8("envoyée le ")));
    EXPECT_EQ(Reponse("08"), QString::fromUtf8("échec : msmtp: boite pleine"));
    // Une réponse refusée d'avance le dit aussi.
    EXPECT_TRUE(Reponse("04").startsWith(QString::fromUtf8("échec : pas de réponse")))
        << Reponse("04").toStdString();

    // Un tableau rouvert relit le registre : l'échec, gardé en mémoire, n'y est plus.
    Fenetres().last()->close();
    // The reopened table rebuilds the column from envoyes.mbox alone: 09 now shows as sent, while
    // 08's failure, held only in memory, is gone.
    OuvrirTableau();
    EXPECT_TRUE(Reponse("09").startsWith(QString::fromUtf8("envoyée le ")));
    EXPECT_EQ(Reponse("08"), "");
}

TEST_F(EnvoiDirectBureau, AnnulationEntreDeuxMessages) {
    Envoi(Programme());
    OuvrirTableau();
    dialogues_.Confirmations = {true};
    // Cancelling after 2 messages leaves 9 - 2 = 7 unsent; the register holds exactly the 2 that
    // went.
    dialogues_.AnnulerA = 2;
    Cliquer(tableau_, "RepondreTous");
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_EQ(dialogues_.Messages[0],
              QString::fromUtf8("2 messages envoyés sur 9.\nEnvoi annulé : 7 messages n'ont pas été envoyés."));
    EXPECT_EQ(Registre().size(), 2u);
}

TEST_F(EnvoiDirectBureau, ProgrammeAbsentDitAvantToutEnvoi) {
    // The missing program is reported before any confirmation question, and envoyes.mbox is never
    // created.
    Envoi(Chemin("absent/msmtp"));
    OuvrirTableau();
    Cliquer(tableau_, "RepondreTous");
    EXPECT_TRUE(dialogues_.QuestionsConfirmees.isEmpty());
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("Le programme d'envoi « ") + Chemin("absent/msmtp") +
                          QString::fromUtf8(" » ([ENVOI] de krt.ini) est introuvable : rien "
                                            "n'a été envoyé.")});
    EXPECT_TRUE(services_.Lancements.empty());
    EXPECT_FALSE(QFile::exists(Chemin("envoyes.mbox")));
}

TEST_F(EnvoiDirectBureau, EnvoyerOrdresParLeProgramme) {
    Envoi(Programme());
    Demarrer();
    // L'arbitre reçoit l'ordre : "Envoyé!" seulement quand le programme l'a accepté.
    dialogues_.Ouvertures = {Chemin("1D1J12.ord")};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé!")});
    ASSERT_EQ(Registre().size(), 1u);
    // The orders message is recorded with the referee as its only recipient.
    EXPECT_EQ(Registre()[0].A, std::vector<std::string>{"arbitre@exemple.org"});
    // Le même programme qui refuse tout : pas de "Envoyé!".
    Ecrire("envoi.sh", "#!/bin/sh\ncat >/dev/null\necho 'relais injoignable' >&2\nexit 69\n");
    dialogues_.Messages.clear();
    dialogues_.Ouvertures = {Chemin("1D1J12.ord")};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(dialogues_.Messages, QStringList{"relais injoignable"});
    EXPECT_EQ(Registre().size(), 1u);
}

TEST_F(EnvoiDirectBureau, EnvoyerCompteRenduUneConfirmationPuisLeBilan) {
    Envoi(Programme());
    Ecrire("J12.cr", "Compte rendu\r\n");
    Demarrer();
    // L'arbitre renonce : rien ne part.
    dialogues_.Ouvertures = {Chemin("J12.cr")};
    dialogues_.Confirmations = {false};
    Declencher("EnvoyerCR1");
    // Refusing here sends nothing and creates no envoyes.mbox.
    EXPECT_EQ(dialogues_.QuestionsConfirmees, QStringList{"Envoyer 10 messages ?"});
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
    EXPECT_FALSE(QFile::exists(Chemin("envoyes.mbox")));
    // Il confirme : dix adresses, doublon@ refusé par le programme.
    dialogues_.Ouvertures = {Chemin("J12.cr")};
    dialogues_.Confirmations = {true};
    Declencher("EnvoyerCR1");
    // 10 addresses with one refused gives 9 sent; the summary format is the same as for replies to
    // the day table.
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("9 messages envoyés sur 10.\nNon envoyés :\n"
                                                                 "08 Doublon (doublon@exemple.org) : msmtp: boite "
                                                                 "pleine")});
    EXPECT_EQ(Registre().size(), 9u);
    EXPECT_TRUE(services_.Lancements.empty());
}

TEST_F(EnvoiDirectBureau, ConfigurationChoisirEtEssaiParMsmtp) {
    const QString dossierSmtp = Chemin("smtp");
    essai::TServeurSmtp serveur(dossierSmtp.toStdString());
    // Skipped when the local SMTP test server cannot start; Raison holds the cause.
    if (!serveur.Raison.empty()) GTEST_SKIP() << "serveur SMTP impossible : " << serveur.Raison;
    RemplacerDansIni("[FIN]\r\n", "[MAIL DE]\r\narbitre@exemple.org\r\n[FIN]\r\n");
    Demarrer();
    OuvrirConfigMail(principale_->Contexte());
    auto* f = DerniereFenetre<TConfigKRT>();
    ASSERT_NE(f, nullptr);
    auto* envoi = f->findChild<QLineEdit*>("Envoi");
    ASSERT_NE(envoi, nullptr);
    EXPECT_EQ(envoi->text(), "");
    // Sans programme, l'essai le demande.
    Cliquer(f, "EssaiEnvoi");
    EXPECT_EQ(f->findChild<QLabel*>("ResultatEssai")->text(),
              QString::fromUtf8("Indiquez d'abord le programme d'envoi (msmtp, sendmail...)."));
    // The queued answer becomes the path chosen by "Choisir".
    dialogues_.Ouvertures = {"/usr/bin/msmtp"};
    Cliquer(f, "ChoisirEnvoi");
    EXPECT_EQ(envoi->text(), "/usr/bin/msmtp");
    dialogues_.Messages.clear();
    Cliquer(f, "EssaiEnvoi");
    const QString attendu = QString::fromUtf8("Message d'essai envoyé à arbitre@exemple.org.");
    EXPECT_EQ(f->findChild<QLabel*>("ResultatEssai")->text(), attendu);
    EXPECT_EQ(dialogues_.Messages, QStringList{attendu});
    // Waits until the test server has received one message.
    EXPECT_EQ(serveur.AttendreLivraison(1), 1u);
    // Le champ s'écrit à la fermeture, avant [FIN].
    Cliquer(f, "Button1");
    // The field is written at close with a blank line before [FIN].
    EXPECT_NE(Lire(Chemin("krt.ini")).find("[ENVOI]\r\n/usr/bin/msmtp\r\n\r\n[FIN]"), std::string::npos);
}

TEST_F(EnvoiDirectBureau, ConfigurationSansEnvoiNAjouteRien) {
    const std::string avant = Lire(Chemin("krt.ini"));
    Demarrer();
    OuvrirConfigMail(principale_->Contexte());
    auto* f = DerniereFenetre<TConfigKRT>();
    ASSERT_NE(f, nullptr);
    Cliquer(f, "Button1");
    // Closing with an empty program field writes no [ENVOI] section at all.
    EXPECT_EQ(Lire(Chemin("krt.ini")).find("[ENVOI]"), std::string::npos);
}

}  // namespace
}  // namespace krt

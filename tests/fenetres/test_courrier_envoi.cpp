/*
 * Drives the main menu's order-sending commands, first against fake services and dialogs, then
 * against a real launched script. Each test points TMPDIR at a folder of its own and may rewrite
 * krt.ini's [ORDRES] mode or [EUDORA] program. It queues the answer of the open-file dialog, fires
 * an action by its object name, then checks the recorded launches, the messages shown and the
 * exact bytes of the message file handed over. The expected file is Entete followed by either the
 * krtmess.ini text (attachment mode) or the orders framed by DEBUT and FIN (body mode), then a
 * final CRLF. CourrierReel swaps in TServicesLinux and polls for the copy its script makes.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cstdlib>

#include <sys/stat.h>

#include "fenetres/fixture.h"
#include "mail/envoi.h"
#include "ui/plateforme_linux.h"

namespace krt {
namespace {

// Written to krtmess.ini with CRLF endings; in attachment mode it appears verbatim right after the
// header.
const std::string kMessageTexte = "Bonjour,\r\n\r\nVoici les ordres de la journ\xE9" "e.\r\n";
// The referee's line in the sample krt.ini; the error tests cut the file after it or replace it.
const std::string kArbitre = "00,\"Arbitre\",arbitre@exemple.org,\r\n";

// Le championnat d'exemple, son krt.ini retouché ; le dossier temporaire du système
// (où va le fichier message) est propre à chaque test.
class CourrierEnvoi : public TFixtureFenetres {
protected:
    // TMPDIR is saved and redirected before Recommencer, so every send in the test writes its
    // message file under the test's own tmp folder.
    void SetUp() override {
        TFixtureFenetres::SetUp();
        // A null QByteArray marks "was unset", which differs from a set but empty value; TearDown
        // relies on that difference to unset rather than restore.
        const char* ancien = std::getenv("TMPDIR");
        ancienTmp_ = ancien ? QByteArray(ancien) : QByteArray();
        ASSERT_TRUE(QDir(dossier_.path()).mkdir("tmp"));
        qputenv("TMPDIR", Chemin("tmp").toUtf8());
        Recommencer();
    }
    // Un nouveau départ dans le même test (tables de cas).
    void Recommencer() {
        // The window is released before the fakes are reassigned, so the next Demarrer starts with
        // empty launch, dialog and message records.
        principale_.reset();
        services_ = TFauxServices();
        dialogues_ = TFauxDialogues();
        // Without this, FichierRemis could report a file remitted by an earlier case of the same
        // table.
        OublierFichierMessage();
        // Recopying the example restores the original krt.ini, which undoes any Mode or
        // RemplacerDansIni from the previous case.
        CopierExemple();
        Ecrire("krtmess.ini", kMessageTexte);
        // ordres_ serves both as the dialog's answer and as the name expected in X-Attachments.
        ordres_ = Copier("courrier/7D1J12.ord");
    }
    void TearDown() override {
        TFixtureFenetres::TearDown();
        // Restores TMPDIR only after the base fixture has torn down.
        if (ancienTmp_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", ancienTmp_);
    }
    // Replaces only the first occurrence. A failed ASSERT returns only from this helper, so the
    // calling test keeps running with the unchanged ini.
    void RemplacerDansIni(const std::string& avant, const std::string& apres) {
        std::string ini = Lire(Chemin("krt.ini"));
        const auto p = ini.find(avant);
        ASSERT_NE(p, std::string::npos) << avant;
        ini.replace(p, avant.size(), apres);
        Ecrire("krt.ini", ini);
    }
    // Expects the sample [ORDRES] section to read ATTACHE CORPS; for example, Mode("CORPS") leaves
    // "[ORDRES]\r\nCORPS\r\n".
    void Mode(const std::string& mode) { RemplacerDansIni("[ORDRES]\r\nATTACHE CORPS\r\n", "[ORDRES]\r\n" + mode + "\r\n"); }
    // Le fichier message de la dernière remise (un nom neuf à chaque remise).
    QString FichierRemis() const { return QString::fromStdString(FichierMessageRemis()); }
    // X-Attachments names the attached orders file, or is empty when the orders travel in the
    // body; the blank line ends the header.
    std::string Entete(const std::string& piece) const {
        return "To: arbitre@exemple.org;\r\nFrom: \r\nSubject: KRT - CR\r\nX-Attachments: " + piece + "\r\n\r\n";
    }
    std::string CorpsOrdres() const { return "DEBUT\r\n" + Lire(ordres_) + "FIN\r\n"; }

    QString ordres_;
    QByteArray ancienTmp_;
};

// The client is launched twice, first bare and then with the message file as its single argument.
TEST_F(CourrierEnvoi, PieceJointeLeClientLanceSeulPuisAvecLeFichier) {
    Demarrer();
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    ASSERT_EQ(dialogues_.AppelsOuvrir.size(), 1u);
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Titre, QString::fromUtf8("Ouvrir Fichier d'ordres à envoyer"));
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Filtre, "Fichier Equipe (*.ord)|*.ord");
    ASSERT_EQ(services_.Lancements.size(), 2u);
    EXPECT_EQ(services_.Lancements[0].Programme, "krt-courrier");
    EXPECT_TRUE(services_.Lancements[0].Arguments.empty());
    EXPECT_EQ(services_.Lancements[1].Programme, "krt-courrier");
    EXPECT_EQ(services_.Lancements[1].Arguments, (std::vector<std::string>{FichierRemis().toStdString()}));
    // Attachment mode: header, then the krtmess.ini text unchanged, then one extra CRLF.
    EXPECT_EQ(Lire(FichierRemis()), Entete(ordres_.toStdString()) + kMessageTexte + "\r\n");
    // Un nom en ".MSG", lisible du seul arbitre, dans un dossier où lui seul entre.
    EXPECT_TRUE(FichierRemis().endsWith(".MSG"));
    struct stat etat {};
    ASSERT_EQ(::stat(FichierRemis().toUtf8().constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFileInfo(FichierRemis()).absolutePath().toUtf8().constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0700u);
    // Ownership is checked against the effective uid, not just the mode bits.
    EXPECT_EQ(etat.st_uid, ::geteuid());
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé!")});
    // After the send, the main window's own open-dialog state holds no file name or filter.
    EXPECT_TRUE(principale_->Ouvrir().NomFichier.isEmpty());
    EXPECT_TRUE(principale_->Ouvrir().Filtre.isEmpty());
}

// All three mode values put the orders in the body with an empty X-Attachments; the confirmation
// here has a space before the "!", unlike attachment mode.
TEST_F(CourrierEnvoi, OrdresDansLeCorpsSelonLeMode) {
    for (const char* mode : {"CORPS ATTACHE", "ATTACHE", "ni l'un ni l'autre"}) {
        SCOPED_TRACE(mode);
        Recommencer();
        Mode(mode);
        Demarrer();
        dialogues_.Ouvertures = {ordres_};
        // Fired from the toolbar button rather than the menu item.
        Declencher("BtnMail");
        ASSERT_EQ(services_.Lancements.size(), 2u);
        EXPECT_EQ(Lire(FichierRemis()), Entete("") + CorpsOrdres() + "\r\n");
        EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé !")});
    }
}

// CORPS on its own yields exactly the attachment-mode output and confirmation.
TEST_F(CourrierEnvoi, CorpsSeulEnPieceJointe) {
    Mode("CORPS");
    Demarrer();
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(Lire(FichierRemis()), Entete(ordres_.toStdString()) + kMessageTexte + "\r\n");
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé!")});
}

// With a window of either listed title already open, the bare launch is skipped; only the launch
// carrying the file remains.
TEST_F(CourrierEnvoi, ClientDejaOuvertLanceUneSeuleFois) {
    for (const char* titre : {"Eudora pro", "Eudora Deriv"}) {
        SCOPED_TRACE(titre);
        Recommencer();
        services_.FenetresOuvertes = {titre};
        Demarrer();
        dialogues_.Ouvertures = {ordres_};
        Declencher("EnvoyerOrdres1");
        ASSERT_EQ(services_.Lancements.size(), 1u);
        EXPECT_EQ(services_.Lancements[0].Arguments, (std::vector<std::string>{FichierRemis().toStdString()}));
    }
}

// Result code 2 makes both launches fail, so the same error is shown twice.
TEST_F(CourrierEnvoi, LancementImpossible) {
    services_.ResultatLancement = 2;
    Demarrer();
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(services_.Lancements.size(), 2u);
    const QString erreur = QString::fromUtf8("Impossible de lancer Eudora\n\rErreur 2");
    EXPECT_EQ(dialogues_.Messages, (QStringList{erreur, erreur}));
    ASSERT_EQ(services_.Lancements[1].Arguments.size(), 1u);
    // The message file passed to the failed launch no longer exists afterwards.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(services_.Lancements[1].Arguments[0])));
}

TEST_F(CourrierEnvoi, SansLigneDeLArbitreErreurDEnvoi) {
    struct Cas { const char* nom; std::string apres; };
    const Cas cas[] = {{"absente", "01,\"Arbitre bis\",x@y,\r\n"}, {"derniere", ""}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Recommencer();
        if (c.apres.empty()) {
            // La ligne de l'arbitre finit le fichier.
            std::string ini = Lire(Chemin("krt.ini"));
            // find gives the start of the referee line and adding its length cuts just past its
            // CRLF.
            Ecrire("krt.ini", ini.substr(0, ini.find(kArbitre) + kArbitre.size()));
        } else {
            RemplacerDansIni(kArbitre, c.apres);
        }
        QFile::remove(Chemin("krtmess.ini"));
        Demarrer();
        dialogues_.Ouvertures = {ordres_};
        Declencher("EnvoyerOrdres1");
        EXPECT_TRUE(services_.Lancements.empty());
        EXPECT_EQ(dialogues_.Messages, QStringList{"Erreur d'envoi"});
        // Le message a été préparé avant : krtmess.ini existe désormais, vide.
        EXPECT_TRUE(QFile::exists(Chemin("krtmess.ini")));
        EXPECT_EQ(Lire(Chemin("krtmess.ini")), "");
    }
}

TEST_F(CourrierEnvoi, DialogueAnnuleRienNeSePasse) {
    Demarrer();
    dialogues_.Ouvertures = {QString()};
    Declencher("EnvoyerOrdres1");
    EXPECT_TRUE(services_.Lancements.empty());
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

// krt.ini is removed after Demarrer, so the failure comes from reading it at send time.
TEST_F(CourrierEnvoi, KrtIniIntrouvable) {
    Demarrer();
    ASSERT_TRUE(QFile::remove(Chemin("krt.ini")));
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_TRUE(services_.Lancements.empty());
    EXPECT_EQ(dialogues_.Messages, QStringList{"Fichier introuvable"});
}

// Un vrai programme lancé par les vrais services du système : un petit client de
// test copie le fichier qu'il reçoit ; la copie doit être le message, octet pour octet.
class CourrierReel : public CourrierEnvoi {
protected:
    // The script ignores a bare launch. It copies its first argument under a name made unique by
    // the process id, then renames it, so copie.msg only ever appears complete.
    void DemarrerAvecClient() {
        const QString client = Ecrire("client.sh",
                                      "#!/bin/sh\n[ $# -ge 1 ] || exit 0\n"
                                      "cp \"$1\" \"$(dirname \"$0\")/copie.$$\" && "
                                      "mv \"$(dirname \"$0\")/copie.$$\" \"$(dirname \"$0\")/copie.msg\"\n");
        QFile::setPermissions(client, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        RemplacerDansIni("[EUDORA]\r\nkrt-courrier\r\n", "[EUDORA]\r\n" + client.toStdString() + "\r\n");
        // The window is built directly with systeme_, so its launches go through the real system
        // services.
        principale_ = std::make_unique<TMenuPrincipal>(dialogues_, systeme_);
    }
    // Le programme lancé tourne après le retour du lancement : on attend sa copie.
    std::string Copie() {
        QElapsedTimer chrono;
        chrono.start();
        while (!QFile::exists(Chemin("copie.msg")) && chrono.elapsed() < 20000) QTest::qWait(20);
        return Lire(Chemin("copie.msg"));
    }
    TServicesLinux systeme_;
};

TEST_F(CourrierReel, PieceJointe) {
    DemarrerAvecClient();
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé!")});
    EXPECT_EQ(Copie(), Entete(ordres_.toStdString()) + kMessageTexte + "\r\n");
}

TEST_F(CourrierReel, OrdresDansLeCorps) {
    Mode("CORPS ATTACHE");
    DemarrerAvecClient();
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé !")});
    EXPECT_EQ(Copie(), Entete("") + CorpsOrdres() + "\r\n");
}

// With an empty krtmess.ini, only the header and the final CRLF remain.
TEST_F(CourrierReel, MessageTexteVide) {
    Ecrire("krtmess.ini", "");
    DemarrerAvecClient();
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(Copie(), Entete(ordres_.toStdString()) + "\r\n");
}

// The real services give the same error text as the faked code 2, once for each launch.
TEST_F(CourrierReel, ProgrammeIntrouvable) {
    RemplacerDansIni("[EUDORA]\r\nkrt-courrier\r\n", "[EUDORA]\r\n" + Chemin("absent").toStdString() + "\r\n");
    principale_ = std::make_unique<TMenuPrincipal>(dialogues_, systeme_);
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    const QString erreur = QString::fromUtf8("Impossible de lancer Eudora\n\rErreur 2");
    EXPECT_EQ(dialogues_.Messages, (QStringList{erreur, erreur}));
}

}  // namespace
}  // namespace krt

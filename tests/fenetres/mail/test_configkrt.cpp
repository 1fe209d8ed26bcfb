/*
 * Tests for the mail configuration window TConfigKRT, opened through OuvrirConfigMail on the main
 * window's context. Each test copies the example championship, may edit krt.ini or krtmess.ini,
 * then opens the window and drives its controls by object name. Results are checked against the
 * fake dialogues' logs and a byte-for-byte comparison of krt.ini with the expected edits. The
 * CourrierConfig fixture adds helpers to find a control, remove text from krt.ini and click a
 * button.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "fenetres/fixture.h"
#include "mail/fenetre_configkrt.h"

namespace krt {
namespace {

class CourrierConfig : public TFixtureFenetres {
protected:
    TConfigKRT* Ouvrir() {
        // Demarrer must come first because OuvrirConfigMail uses the main window's context; the
        // result is null if the last subwindow is not a TConfigKRT.
        Demarrer();
        OuvrirConfigMail(principale_->Contexte());
        return DerniereFenetre<TConfigKRT>();
    }
    template <class T>
    T* Controle(QWidget* fenetre, const char* nom) const {
        T* c = fenetre->findChild<T*>(nom);
        // A control that is not found is reported as a failure, and the null result is still
        // returned.
        EXPECT_NE(c, nullptr) << nom;
        return c;
    }
    void RetirerDeIni(const std::string& lignes) {
        std::string ini = Lire(Chemin("krt.ini"));
        const auto p = ini.find(lignes);
        ASSERT_NE(p, std::string::npos);
        // Only the first occurrence is erased.
        ini.erase(p, lignes.size());
        Ecrire("krt.ini", ini);
    }
    void Cliquer(QWidget* fenetre, const char* bouton) {
        // A real mouse click through QTest, so the button reacts as it would to the user.
        QTest::mouseClick(Controle<QPushButton>(fenetre, bouton), Qt::LeftButton);
    }
};

TEST_F(CourrierConfig, RemplieDepuisKrtIni) {
    CopierExemple();
    TConfigKRT* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    // Titre turns the "[*]" placeholder into "*" only when the window is modified; a freshly
    // opened window shows the plain title.
    EXPECT_EQ(Titre(Fenetres().last()), "Configuration Mail");
    // The label holds the value line of the [EUDORA] section; SectionsAbsentes shows the text used
    // when that section is absent.
    EXPECT_EQ(Controle<QLabel>(f, "ChemEud")->text(), "krt-courrier");
    EXPECT_EQ(Controle<QLineEdit>(f, "SujetMail")->text(), "KRT - CR");
    EXPECT_EQ(Controle<QLineEdit>(f, "From")->text(), "arbitre@exemple.org");
    EXPECT_EQ(Controle<QLineEdit>(f, "Reply")->text(), "arbitre@exemple.org");
    struct Bouton {
        const char* nom;
        const char* legende;
        const char* conseil;
    };
    const Bouton boutons[] = {{"Eudorconf", "Eudora", "Indiquez le chemin vers Eudora.exe"},
                              {"MessageEudo", "Message", "Modifiez le message envoyé"},
                              {"Joueurs", "Joueurs", "Adresses des équipes"},
                              {"Button1", "Valider", ""}};
    for (const auto& b : boutons) {
        auto* bouton = Controle<QPushButton>(f, b.nom);
        ASSERT_NE(bouton, nullptr);
        EXPECT_EQ(bouton->text(), QString::fromUtf8(b.legende));
        EXPECT_EQ(bouton->toolTip(), QString::fromUtf8(b.conseil));
    }
    // Opening the window must not show any message.
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

TEST_F(CourrierConfig, FermerSansChangementRendLeMemeFichier) {
    CopierExemple();
    const std::string avant = Lire(Chemin("krt.ini"));
    ASSERT_NE(Ouvrir(), nullptr);
    // close() returns true when the window accepts being closed; it then leaves the MDI area.
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(Lire(Chemin("krt.ini")), avant);
}

TEST_F(CourrierConfig, ValiderEcritLesTroisValeurs) {
    CopierExemple();
    TConfigKRT* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    const struct {
        const char* zone;
        const char* texte;
    } saisies[] = {{"SujetMail", "Ordres J12"}, {"From", "moi@ici.org"}, {"Reply", "retour@ici.org"}};
    for (const auto& s : saisies) {
        auto* zone = Controle<QLineEdit>(f, s.zone);
        // Selecting everything first makes the typed text replace the old value.
        zone->selectAll();
        QTest::keyClicks(zone, s.texte);
    }
    // The snapshot is taken after typing; the expected file is this snapshot with only three value
    // lines changed.
    const std::string avant = Lire(Chemin("krt.ini"));
    Cliquer(f, "Button1");
    // Valider also closes the window.
    EXPECT_TRUE(Fenetres().isEmpty());
    std::string attendu = avant;
    // Each pair covers a section header and its value line, both with CRLF, so only the value
    // under that header changes.
    for (const auto& [ancien, nouveau] :
         {std::pair<std::string, std::string>{"[SUJET]\r\nKRT - CR\r\n", "[SUJET]\r\nOrdres J12\r\n"},
          {"[MAIL DE]\r\narbitre@exemple.org\r\n", "[MAIL DE]\r\nmoi@ici.org\r\n"},
          {"[REPONSE]\r\narbitre@exemple.org\r\n", "[REPONSE]\r\nretour@ici.org\r\n"}})
        attendu.replace(attendu.find(ancien), ancien.size(), nouveau);
    EXPECT_EQ(Lire(Chemin("krt.ini")), attendu);
}

TEST_F(CourrierConfig, SectionsAbsentes) {
    CopierExemple();
    RetirerDeIni("[EUDORA]\r\nkrt-courrier\r\n");
    RetirerDeIni("[SUJET]\r\nKRT - CR\r\n");
    const std::string avant = Lire(Chemin("krt.ini"));
    TConfigKRT* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    // Without an [EUDORA] section the label shows this default text instead of a path.
    EXPECT_EQ(Controle<QLabel>(f, "ChemEud")->text(), "Chemin Eudora");
    EXPECT_EQ(Controle<QLineEdit>(f, "SujetMail")->text(), "");
    EXPECT_TRUE(Fenetres().last()->close());
    // Le sujet manquant est ajouté avant [FIN] ; le chemin du client ne s'écrit pas à la fermeture.
    std::string attendu = avant;
    // Closing adds a [SUJET] header followed by two empty CRLF lines just before [FIN]; nothing is
    // written for [EUDORA].
    attendu.insert(attendu.find("[FIN]\r\n"), "[SUJET]\r\n\r\n\r\n");
    EXPECT_EQ(Lire(Chemin("krt.ini")), attendu);
}

TEST_F(CourrierConfig, CheminDuClient) {
    CopierExemple();
    TConfigKRT* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    const std::string avant = Lire(Chemin("krt.ini"));
    // A null string stands for a cancelled file dialogue: neither the label nor krt.ini may
    // change.
    dialogues_.Ouvertures = {QString()};
    Cliquer(f, "Eudorconf");
    EXPECT_EQ(Controle<QLabel>(f, "ChemEud")->text(), "krt-courrier");
    EXPECT_EQ(Lire(Chemin("krt.ini")), avant);

    const QString client = Ecrire("mon-client", "#!/bin/sh\n");
    dialogues_.Ouvertures = {client};
    Cliquer(f, "Eudorconf");
    // Two calls are counted, because the cancelled first call is logged as well.
    ASSERT_EQ(dialogues_.AppelsOuvrir.size(), 2u);
    // Index 1 is the second call, the one that chose the client.
    EXPECT_EQ(dialogues_.AppelsOuvrir[1].Titre, "Selection de chemin d'Eudora");
    EXPECT_TRUE(dialogues_.AppelsOuvrir[1].Filtre.isEmpty());
    EXPECT_EQ(Controle<QLabel>(f, "ChemEud")->text(), client);
    std::string attendu = avant;
    // 12 is the length of "krt-courrier"; only its first occurrence, the [EUDORA] value, is
    // replaced by the chosen path.
    attendu.replace(attendu.find("krt-courrier"), 12, client.toStdString());
    EXPECT_EQ(Lire(Chemin("krt.ini")), attendu);
    // Choosing the client must not set the main window's Ouvrir().NomFichier.
    EXPECT_TRUE(principale_->Ouvrir().NomFichier.isEmpty());
}

TEST_F(CourrierConfig, TexteDuMessageCreeSIlManqueEtEnregistreALaFermeture) {
    CopierExemple();
    // Removing the file makes the Message button create it.
    QFile::remove(Chemin("krtmess.ini"));
    TConfigKRT* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    Cliquer(f, "MessageEudo");
    EXPECT_TRUE(QFile::exists(Chemin("krtmess.ini")));
    // The file is created empty as soon as the button is pressed.
    EXPECT_EQ(Lire(Chemin("krtmess.ini")), "");
    auto* message = DerniereFenetre<TMessEnv>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Titre(Fenetres().last()), "Message");
    // A freshly opened message window starts unmodified.
    EXPECT_FALSE(message->isWindowModified());
    auto* zone = Controle<QPlainTextEdit>(message, "TexteMess");
    EXPECT_TRUE(zone->toPlainText().isEmpty());
    zone->setFocus();
    QTest::keyClicks(zone, "Bonjour,");
    QTest::keyClick(zone, Qt::Key_Return);
    QTest::keyClick(zone, Qt::Key_Return);
    QTest::keyClicks(zone, "L'arbitre");
    EXPECT_TRUE(Fenetres().last()->close());
    // Each typed line is saved with a CRLF, including a CRLF after the last line.
    EXPECT_EQ(Lire(Chemin("krtmess.ini")), "Bonjour,\r\n\r\nL'arbitre\r\n");
    // Once the message window closes, the configuration window is the last subwindow again.
    EXPECT_EQ(DerniereFenetre<TConfigKRT>(), f);
}

TEST_F(CourrierConfig, TexteDuMessageReluEtReecritALIdentique) {
    CopierExemple();
    // The literal is split so that the hex escape \xE9 does not swallow the following "e", since
    // C++ hex escapes take every hex digit that follows.
    const std::string texte =
        "Bonjour,\r\n\r\nJourn\xE9"
        "e 12\r\n\r\n";
    Ecrire("krtmess.ini", texte);
    TConfigKRT* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    Cliquer(f, "MessageEudo");
    auto* message = DerniereFenetre<TMessEnv>();
    ASSERT_NE(message, nullptr);
    // CRLF is read back as "\n", and the file's single byte is shown as the UTF-8 "Journée".
    EXPECT_EQ(message->TexteMess()->toPlainText(), QString::fromUtf8("Bonjour,\n\nJournée 12\n"));
    EXPECT_TRUE(Fenetres().last()->close());
    // An unedited close writes back exactly the same bytes, trailing blank line included.
    EXPECT_EQ(Lire(Chemin("krtmess.ini")), texte);
}

TEST_F(CourrierConfig, KrtIniIntrouvable) {
    CopierExemple();
    Demarrer();
    // krt.ini is removed after Demarrer, so only the configuration window finds it missing.
    ASSERT_TRUE(QFile::remove(Chemin("krt.ini")));
    OuvrirConfigMail(principale_->Contexte());
    TConfigKRT* f = DerniereFenetre<TConfigKRT>();
    ASSERT_NE(f, nullptr);
    // Exactly one message: the text, a newline, then the full path.
    EXPECT_EQ(dialogues_.Messages, QStringList{"Fichier introuvable\n" + Chemin("krt.ini")});
    EXPECT_EQ(Controle<QLabel>(f, "ChemEud")->text(), "Chemin Eudora");
    EXPECT_EQ(Controle<QLineEdit>(f, "SujetMail")->text(), "KRT - CR");
    // "-" is the value shown for the sender and reply addresses when krt.ini cannot be read.
    EXPECT_EQ(Controle<QLineEdit>(f, "From")->text(), "-");
    EXPECT_EQ(Controle<QLineEdit>(f, "Reply")->text(), "-");
    // Les valeurs ne peuvent pas s'écrire : l'arbitre choisit de garder la fenêtre, puis de la fermer.
    dialogues_.Confirmations = {false, true};
    EXPECT_FALSE(Fenetres().last()->close());
    ASSERT_EQ(Fenetres().size(), 1);
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(dialogues_.QuestionsConfirmees.size(), 2);
    // Closing must not create krt.ini again.
    EXPECT_FALSE(QFile::exists(Chemin("krt.ini")));
}

}  // namespace
}  // namespace krt

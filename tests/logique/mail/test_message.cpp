/*
 * Tests how a mail becomes the bytes of a message file, how the send mode string chooses an
 * attachment, and what text is shown when the mail client cannot be launched. It also tests
 * reading and writing the krtmess.ini template under the directory held in RepIni. Each
 * TexteMessage test works in its own temporary directory. TLectureEnPanne is installed through
 * TRemplaceAcces so that every read fails while other disk operations still act on the disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <memory>

#include "mail/courrier.h"
#include "mail/envoi.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

using namespace krt;
namespace fs = std::filesystem;

namespace {

// Each recipient is followed by ';' and every line ends in CRLF. A blank line closes the headers,
// and one more CRLF closes the message. Ansi gives the CP1252 bytes, so "journée" is written with
// the single byte \xE9.
TEST(FichierMessage, OctetsDuMessage) {
    T_Mail mail;
    mail.From = "arbitre@exemple.org";  // jamais écrit
    mail.Subject = "KRT - CR";
    mail.Recipients = {"arbitre@exemple.org"};
    mail.Body = {"Bonjour,", "", Ansi("journée 12")};
    EXPECT_EQ(JoindreLignes(LignesMessage(mail, "/home/a/07D1J12.ord")),
              "To: arbitre@exemple.org;\r\nFrom: \r\nSubject: KRT - CR\r\n"
              "X-Attachments: /home/a/07D1J12.ord\r\n\r\nBonjour,\r\n\r\njourn\xE9"
              "e 12\r\n\r\n");
    // With two recipients the To line becomes "a@x;b@y;". An empty body and an empty attachment
    // path leave only the empty X-Attachments value, the blank line after the headers, and the
    // final CRLF.
    mail.Recipients = {"a@x", "b@y"};
    mail.Body.clear();
    EXPECT_EQ(JoindreLignes(LignesMessage(mail, "")),
              "To: a@x;b@y;\r\nFrom: \r\nSubject: KRT - CR\r\nX-Attachments: \r\n\r\n\r\n");
    // With no recipients, the To line has no trailing ';'.
    EXPECT_EQ(LignesMessage(T_Mail{}, "").front(), "To: ");
}

// In this table every true case ends in upper-case "CORPS" and no false case does. The match is
// case-sensitive, so "attache corps" gives false.
TEST(FichierMessage, ModeDEnvoi) {
    struct Cas {
        const char* mode;
        bool piece;
    };
    const Cas cas[] = {
        {"ATTACHE CORPS", true}, {"CORPS", true}, {"xCORPS ATTACHE", false}, {"CORPS ATTACHE", false},
        {"ATTACHE", false},      {"", false},     {"attache corps", false},  {"ATTACHE CORPS CORPS", true}};
    // Streaming c.mode names the failing row in the output.
    for (const auto& c : cas) EXPECT_EQ(EnvoiEnPieceJointe(c.mode), c.piece) << c.mode;
}

// Le texte d'origine, puis le programme sous [EUDORA] sur une ligne à lui.
TEST(FichierMessage, MessageDeLancement) {
    // The order "\n\r" between the launch text and the error code is what the test expects,
    // followed by "\n" and the program path.
    EXPECT_EQ(MessageLancement(2, "/opt/eudora/eudora"),
              "Impossible de lancer Eudora\n\rErreur 2\n/opt/eudora/eudora");
    EXPECT_EQ(MessageLancement(0, "krt-courrier"), "Impossible de lancer Eudora\n\rErreur 0\nkrt-courrier");
    // An empty program path is replaced by a CP1252 explanation that names the [EUDORA] section of
    // krt.ini.
    EXPECT_EQ(MessageLancement(5, ""),
              Ansi("Impossible de lancer Eudora\n\rErreur 5\n(aucun programme sous [EUDORA] dans krt.ini)"));
}

// RepIni ends in '/', the same form the settings test uses.
class TexteMessage : public ::testing::Test {
protected:
    void SetUp() override {
        char modele[] = "/tmp/krt-mess-XXXXXX";
        // mkdtemp rewrites the XXXXXX in modele in place. After the call, modele holds the path of
        // the created directory. The ASSERT stops the test if no directory can be made.
        ASSERT_NE(::mkdtemp(modele), nullptr);
        dossier_ = modele;
        p_.RepIni = dossier_.string() + "/";
    }
    void TearDown() override { fs::remove_all(dossier_); }
    fs::path dossier_;
    TParametres p_;
};

TEST_F(TexteMessage, CreeVideQuandIlManqueEtRelitTelQuel) {
    // Reading a missing file gives no lines and creates an empty krtmess.ini.
    EXPECT_TRUE(LitMessageTexte(p_).empty());
    ASSERT_TRUE(fs::exists(dossier_ / "krtmess.ini"));
    EXPECT_EQ(fs::file_size(dossier_ / "krtmess.ini"), 0u);
    const TLignes lignes = {"Bonjour,", "", Ansi("Ordres de la journée"), ""};
    // The trailing empty line is written as its own CRLF, which gives the final "\r\n\r\n".
    // Reading it back returns all four lines, the empty one included.
    EcritMessageTexte(p_, lignes);
    EXPECT_EQ(LireFichier(CheminMessageTexte(p_)),
              "Bonjour,\r\n\r\nOrdres de la journ\xE9"
              "e\r\n\r\n");
    EXPECT_EQ(LitMessageTexte(p_), lignes);
}

// Le disque, sauf la lecture qui échoue autrement que par un fichier absent.
class TLectureEnPanne : public TAccesFichiers {
public:
    // Every read fails with an I/O error. The other operations delegate to AccesDisque, so Existe
    // still reports the file that was really written.
    std::string Lire(const std::string& chemin) override {
        throw EEntreeSortie("Impossible de lire le fichier " + chemin);
    }
    bool Existe(const std::string& chemin) override { return AccesDisque().Existe(chemin); }
    std::unique_ptr<TFluxEcriture> CreerUnique(const std::string& dossier, const std::string& debut,
                                               const std::string& fin, std::string& chemin) override {
        return AccesDisque().CreerUnique(dossier, debut, fin, chemin);
    }
    void RendreDurables(const std::string& dossier) override { AccesDisque().RendreDurables(dossier); }
    void ViderDossier(const std::string& dossier) override { AccesDisque().ViderDossier(dossier); }
    void Renommer(const std::string& de, const std::string& vers) override { AccesDisque().Renommer(de, vers); }
    bool Supprimer(const std::string& chemin) override { return AccesDisque().Supprimer(chemin); }
};

// The file exists but cannot be read, so LitMessageTexte must throw and must not take the path
// that creates an empty file. The inner block bounds the life of panne and remplace. The final
// read shows the bytes written before are untouched.
TEST_F(TexteMessage, FichierIlisibleJamaisEcrase) {
    EcritMessageTexte(p_, {"garde-moi"});
    {
        TLectureEnPanne panne;
        TRemplaceAcces remplace(panne);
        EXPECT_THROW(LitMessageTexte(p_), EEntreeSortie);
    }
    EXPECT_EQ(LireFichier(CheminMessageTexte(p_)), "garde-moi\r\n");
}

}  // namespace

// Le client de courrier livré (outils/krt-courrier) : il lit le fichier message et
// appelle xdg-email ; ici un faux xdg-email note ses arguments.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

#include "mail/courrier.h"
#include "texte/cp1252.h"
#include "texte/fichiers.h"

using namespace krt;
namespace fs = std::filesystem;

namespace {

class KrtCourrier : public ::testing::Test {
protected:
    void SetUp() override {
        char modele[] = "/tmp/krt-courrier-XXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        dossier_ = modele;
        fs::create_directory(dossier_ / "bin");
        const fs::path faux = dossier_ / "bin" / "xdg-email";
        std::ofstream(faux) << "#!/bin/sh\n: > \"$KRT_ARGS\"\n"
                               "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$KRT_ARGS\"; done\n";
        fs::permissions(faux, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dossier_); }

    // Lance krt-courrier (avec ou sans fichier message) ; rend son code de sortie.
    int Lancer(const std::string& message) const {
        const fs::path script = fs::path(KRT_EXEMPLE) / ".." / "outils" / "krt-courrier";
        const std::string commande = "PATH='" + (dossier_ / "bin").string() + "':\"$PATH\" KRT_ARGS='" +
                                     Arguments().string() + "' '" + script.string() + "'" +
                                     (message.empty() ? "" : " '" + message + "'");
        return std::system(commande.c_str());
    }
    fs::path Arguments() const { return dossier_ / "arguments"; }
    std::vector<std::string> ArgumentsRecus() const {
        std::ifstream f(Arguments(), std::ios::binary);
        const std::string tout{std::istreambuf_iterator<char>(f), {}};
        std::vector<std::string> args;
        std::size_t debut = 0;
        for (std::size_t fin; (fin = tout.find('\0', debut)) != std::string::npos; debut = fin + 1)
            args.push_back(tout.substr(debut, fin - debut));
        return args;
    }
    std::string Message(const T_Mail& mail, const std::string& piece) const {
        const std::string chemin = (dossier_ / "test.MSG").string();
        EcrireLignesFichier(chemin, LignesMessage(mail, piece));
        return chemin;
    }
    fs::path dossier_;
};

TEST_F(KrtCourrier, PieceJointeSujetCorpsEtDestinataire) {
    T_Mail mail;
    mail.Subject = Ansi("KRT - CR journée 12");
    mail.Recipients = {"arbitre@exemple.org"};
    mail.Body = {"Bonjour,", "", Ansi("Voici les ordres de la journée."), ""};
    ASSERT_EQ(Lancer(Message(mail, "/srv/ordres/07D1J12.ord")), 0);
    EXPECT_EQ(ArgumentsRecus(),
              (std::vector<std::string>{"--utf8", "--subject", "KRT - CR journée 12", "--body",
                                        "Bonjour,\n\nVoici les ordres de la journée.\n", "--attach",
                                        "/srv/ordres/07D1J12.ord", "arbitre@exemple.org"}));
}

TEST_F(KrtCourrier, OrdresDansLeCorpsSansSujetDeuxDestinataires) {
    T_Mail mail;
    mail.Recipients = {"a@x.org", "b@y.org"};
    mail.Body = {"DEBUT", "[GENERAL]", "Nom_Champ=D1", "FIN"};
    ASSERT_EQ(Lancer(Message(mail, "")), 0);
    EXPECT_EQ(ArgumentsRecus(), (std::vector<std::string>{"--utf8", "--body", "DEBUT\n[GENERAL]\nNom_Champ=D1\nFIN",
                                                          "a@x.org", "b@y.org"}));
}

TEST_F(KrtCourrier, CorpsVide) {
    T_Mail mail;
    mail.Subject = "KRT - CR";
    mail.Recipients = {"arbitre@exemple.org"};
    ASSERT_EQ(Lancer(Message(mail, "")), 0);
    EXPECT_EQ(ArgumentsRecus(),
              (std::vector<std::string>{"--utf8", "--subject", "KRT - CR", "arbitre@exemple.org"}));
}

TEST_F(KrtCourrier, AdressesSansArobaseOuCommeUneOption) {
    T_Mail mail;
    mail.Recipients = {"-x@y.org", "arbitre", " a@b.org ", ""};
    mail.Body = {"x"};
    ASSERT_EQ(Lancer(Message(mail, "")), 0);
    EXPECT_EQ(ArgumentsRecus(), (std::vector<std::string>{"--utf8", "--body", "x", "--to", "-x@y.org", "--to",
                                                          "arbitre", "a@b.org"}));
}

// Le vrai xdg-email : son crochet xdg-email-hook.sh reçoit l'URL mailto qu'il
// donnerait au compositeur du bureau.
TEST_F(KrtCourrier, VraiXdgEmailFabriqueLUrlMailto) {
    if (std::system("test -x /usr/bin/xdg-email") != 0) GTEST_SKIP() << "xdg-utils absent";
    fs::remove(dossier_ / "bin" / "xdg-email");
    const fs::path crochet = dossier_ / "bin" / "xdg-email-hook.sh";
    std::ofstream(crochet) << "#!/bin/sh\nprintf '%s\\0' \"$1\" > \"$KRT_ARGS\"\n";
    fs::permissions(crochet, fs::perms::owner_all);
    const fs::path piece = dossier_ / "07D1J12.ord";
    std::ofstream(piece) << "[GENERAL]\r\n";
    T_Mail mail;
    mail.Subject = "KRT - CR";
    mail.Recipients = {"arbitre@exemple.org"};
    mail.Body = {"Bonjour,", Ansi("Journée 12")};
    ASSERT_EQ(Lancer(Message(mail, piece.string())), 0);
    EXPECT_EQ(ArgumentsRecus(),
              (std::vector<std::string>{"mailto:arbitre@exemple.org?subject=KRT%20-%20CR&body=Bonjour%2C%0D%0A"
                                        "Journ%C3%A9e%2012&attach=" + piece.string()}));
}

TEST_F(KrtCourrier, SansArgumentRienAFaireEtFichierAbsentEnErreur) {
    EXPECT_EQ(Lancer(""), 0);
    EXPECT_FALSE(fs::exists(Arguments()));
    EXPECT_NE(Lancer((dossier_ / "absent.MSG").string()), 0);
    EXPECT_FALSE(fs::exists(Arguments()));
}

}  // namespace

// Lecture des messages par GMime : jeux de caractères sans déclaration, date de livraison,
// adresse nue, messages mal formés ; boîtes mbox et Maildir (ordre, erreurs).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "logique/verify/outils_verif.h"
#include "mime/boite.h"
#include "texte/erreurs.h"

namespace krt::mime {
namespace {

using test_verif::TDossierTemp;

TEST(LireMessage, TexteSansJeuDeclareDateEtAdresse) {
    const TMessage m = LireMessage(
        "Received: from a by b; Sat, 12 Dec 2026 10:30:00 +0100\r\n"
        "Received: from c by d; Sat, 12 Dec 2026 10:00:00 +0100\r\n"
        "From: =?utf-8?q?=C3=89quipe_7?= <Canaris@Exemple.org>\r\n"
        "Date: Fri, 11 Dec 2026 08:00:00 +0000\r\n"
        "Content-Type: text/plain\r\n"
        "Content-Transfer-Encoding: 8bit\r\n\r\n"
        "Journ\xE9"
        "e=12\r\n");
    EXPECT_EQ(m.Expediteur, "Canaris@Exemple.org");
    EXPECT_EQ(m.Date, 1797067800);  // la première ligne Received: (2026-12-12 09:30 UTC)
    ASSERT_EQ(m.Textes.size(), 1u);
    EXPECT_EQ(m.Textes[0],
              "Journ\xC3\xA9"
              "e=12\r\n");  // Windows-1252 non déclaré, rendu en UTF-8
}

TEST(LireMessage, ReceivedIlisibleDonneDate) {
    const TMessage m =
        LireMessage("Received: from a by b; pas une date\r\nDate: Sat, 12 Dec 2026 09:00:00 +0000\r\n\r\nx\r\n");
    EXPECT_EQ(m.Date, 1797066000);
}

// Un fichier d'ordres joint dans chaque transfert (base64, quoted-printable, uuencode comme
// l'écrivaient les vieux clients) : les mêmes octets Windows-1252.
TEST(LireMessage, FichierJointDansChaqueTransfert) {
    const std::string ordres =
        "[GENERAL]\r\nNumero_Equipe=7\r\nJourn\xE9"
        "e=12\r\n";
    const struct {
        const char* transfert;
        const char* corps;
    } cas[] = {
        {"base64", "W0dFTkVSQUxdDQpOdW1lcm9fRXF1aXBlPTcNCkpvdXJu6WU9MTINCg==\r\n"},
        {"quoted-printable", "[GENERAL]\r\nNumero_Equipe=3D7\r\nJourn=E9e=3D12\r\n"},
        {"x-uuencode",
         "begin 644 07D1J12.ord\r\nH6T=%3D5204Q=#0I.=6UE<F]?17%U:7!E/3<-\"DIO=7)NZ64],3(-\"@``\r\n`\r\nend\r\n"},
    };
    for (const auto& c : cas) {
        const TMessage m = LireMessage(std::string("From: a@x.org\r\nContent-Type: application/octet-stream\r\n"
                                                   "Content-Disposition: attachment; filename=\"07D1J12.ord\"\r\n"
                                                   "Content-Transfer-Encoding: ") +
                                       c.transfert + "\r\n\r\n" + c.corps);
        ASSERT_EQ(m.Pieces.size(), 1u) << c.transfert;
        EXPECT_EQ(m.Pieces[0].Octets, ordres) << c.transfert;
        EXPECT_TRUE(m.Pieces[0].Cp1252) << c.transfert;
    }
}

TEST(LireMessage, OctetsQuelconquesNeFontPasPlanter) {
    for (const char* octets : {"", "\r\n\r\n", "Content-Type: multipart/mixed; boundary=x\r\n\r\n--x\r\n--x--",
                               "Content-Type: message/rfc822\r\n\r\nContent-Type: message/rfc822\r\n\r\n",
                               "From: <>\r\n\r\n@Begin nr 7\r\n"}) {
        const TMessage m = LireMessage(octets);
        EXPECT_TRUE(m.Pieces.empty());
    }
}

// Une mbox écrite d'un bloc, rendue message par message (textes seuls).
std::vector<std::vector<std::string>> TextesDeLaBoite(const std::string& contenu) {
    TDossierTemp d;
    std::ofstream(d.Chemin("boite.mbox"), std::ios::binary) << contenu;
    TLecteurBoite lecteur(d.Chemin("boite.mbox"));
    std::vector<std::vector<std::string>> textes;
    while (auto m = lecteur.Suivant()) textes.push_back(m->Textes);
    EXPECT_EQ(lecteur.Fait(), lecteur.Total());
    return textes;
}

// Le saut de ligne qui précède une ligne "From " appartient à la séparation, comme le lit
// GMime en mbox ; à la fin du fichier rien n'est retiré.
TEST(LecteurBoite, MboxSepareSurChaqueLigneFrom) {
    using V = std::vector<std::vector<std::string>>;
    const struct {
        const char* Cas;
        std::string Boite;
        V Attendu;
    } cas[] = {
        {"ligne blanche avant From", "From a\nSubject: x\n\nun\n\n\nFrom b\n\ndeux\n\n",
         V{{"un\n\n"}, {"deux\n\n"}}},
        {"From sans ligne blanche", "From a\n\nun\nFrom b\n\ndeux", V{{"un"}, {"deux"}}},
        {"CR LF", "From a\r\n\r\nun\r\n\r\nFrom b\r\n\r\ndeux\r\n", V{{"un\r\n"}, {"deux\r\n"}}},
        {"message vide", "From a\nFrom b\n\ndeux\n", V{{}, {"deux\n"}}},
        {">From rendu", "From a\n\n>From moi\n>>From toi\nFrom b\n", V{{"From moi\n>From toi"}, {}}},
        {"From en milieu de ligne", "From a\n\nun From b\n", V{{"un From b\n"}}},
    };
    for (const auto& c : cas) EXPECT_EQ(TextesDeLaBoite(c.Boite), c.Attendu) << c.Cas;
}

// Les messages plus grands qu'un morceau de lecture, une séparation à cheval sur deux
// morceaux, et plus de messages qu'un lot : tout revient, dans l'ordre de la boîte.
TEST(LecteurBoite, MboxGrandsMessagesEtNombreuxDansLOrdre) {
    const std::size_t morceau = 1u << 20;
    std::string boite = "From a\n\n";
    boite += std::string(morceau - boite.size() - 3, 'x');  // "\nFrom " commence 3 octets avant la fin
    boite += "\nFrom b\n\n" + std::string(3 * morceau, 'y') + "\n";
    for (int i = 0; i < 150; ++i)
        boite += "From c\nFrom: n" + std::to_string(i) + "@x.org\n\n" + std::to_string(i) + "\n";
    const auto textes = TextesDeLaBoite(boite);
    ASSERT_EQ(textes.size(), 152u);
    EXPECT_EQ(textes[0], std::vector<std::string>{std::string(morceau - 11, 'x')});
    EXPECT_EQ(textes[1], std::vector<std::string>{std::string(3 * morceau, 'y')});
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(textes[2 + static_cast<std::size_t>(i)],
                  std::vector<std::string>{std::to_string(i) + (i < 149 ? "" : "\n")});
}

TEST(LecteurBoite, MaildirCurEtNewDansLOrdreDesNomsEtErreurs) {
    TDossierTemp d;
    const std::string md = d.Chemin("Maildir");
    for (const char* s : {"/cur", "/new", "/tmp"}) std::filesystem::create_directories(md + s);
    std::ofstream(md + "/new/0000000002.b") << "From: b@x.org\n\nb\n";
    std::ofstream(md + "/cur/0000000001.a:2,S") << "From: a@x.org\n\na\n";
    std::ofstream(md + "/tmp/0000000000.t") << "From: t@x.org\n\nt\n";  // pas encore livré
    TLecteurBoite lecteur(md);
    EXPECT_EQ(lecteur.Total(), 2u);
    EXPECT_EQ(lecteur.Suivant()->Expediteur, "a@x.org");
    EXPECT_EQ(lecteur.Suivant()->Expediteur, "b@x.org");
    EXPECT_FALSE(lecteur.Suivant().has_value());

    std::ofstream(d.Chemin("texte.txt")) << "Bonjour\n";
    EXPECT_THROW(TLecteurBoite(d.Chemin("texte.txt")), EEntreeSortie);
    EXPECT_THROW(TLecteurBoite(d.Chemin("absente")), EFichierIntrouvable);
    std::filesystem::create_directories(d.Chemin("dossier"));
    EXPECT_THROW(TLecteurBoite(d.Chemin("dossier")), EEntreeSortie);
    std::ofstream(d.Chemin("vide.mbox"));
    EXPECT_FALSE(TLecteurBoite(d.Chemin("vide.mbox")).Suivant().has_value());
}

}  // namespace
}  // namespace krt::mime

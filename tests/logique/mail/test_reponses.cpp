// Le courrier aux équipes : réponses aux ordres, compte rendu à tous, remise en série.
#include <gtest/gtest.h>

#include "mail/reponses.h"
#include "orders/eqmatch.h"
#include "orders/fiche.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "texte/lignes.h"

namespace krt {
namespace {

// KRT_EXEMPLE is a macro naming the directory of the sample championship's .ord files.
const std::string kExemple = KRT_EXEMPLE;

// Ce que CreeMail donne sur le championnat d'exemple.
T_Mail Modele() {
    T_Mail m;
    m.From = "arbitre@exemple.org";
    m.ReplyTo = "arbitre@exemple.org";
    m.Subject = "KRT - CR";
    m.Body = {"Bonjour,", "", Ansi("Voici les ordres de la journée."), "", "L'arbitre"};
    return m;
}

// With the default empty attachment, the message bytes carry an empty X-Attachments value.
std::string Octets(const T_Mail& mail, const std::string& piece = "") {
    return JoindreLignes(LignesMessage(mail, piece));
}

// Le texte de krtmess.ini, en fin de chaque message.
const std::string kTexte =
    "Bonjour,\r\n\r\nVoici les ordres de la journ\xe9"
    "e.\r\n\r\nL'arbitre\r\n";

// For correct orders the subject reads "Ordres <day> - <team> : correctes". The body gives the
// day, the team, the eleven players, penalty taker and HJ choice, the points table, the
// verification result, a blank line, and then the template. In the table each Total is the sum of
// its column, for example DF 16+2+2+1 = 21 and AV 19+1+2+1 = 23. The Domicile and Motivation rows
// are blank under GB and LB. From and ReplyTo are kept on the T_Mail even though the From header
// is written empty.
TEST(Reponses, EquipeCorrecte) {
    const TAccuse accuse{{"07", "Les Canaris", "canaris@exemple.org"},
                         TEtatOrdres::Correctes,
                         FicheOrdres(ChargementEq(kExemple + "/7D1J12.ord")),
                         {"Equipe correcte"}};
    const T_Mail mail = ComposeAccuse(Modele(), "J12", accuse);
    EXPECT_EQ(mail.From, "arbitre@exemple.org");
    EXPECT_EQ(mail.ReplyTo, "arbitre@exemple.org");
    EXPECT_EQ(Octets(mail),
              "To: canaris@exemple.org;\r\n"
              "From: \r\n"
              "Subject: Ordres J12 - Les Canaris : correctes\r\n"
              "X-Attachments: \r\n"
              "\r\n"
              "Ordres re\xe7us pour la journ\xe9"
              "e J12 :\r\n"
              "\r\n"
              "Equipe : Les Canaris\r\n"
              "\r\n"
              "Pos.  Nom       Niv.\r\n"
              "GB    Durand       7\r\n"
              "LB    Petit        6\r\n"
              "DF    Girard       6\r\n"
              "DF    Moreau       5\r\n"
              "DF    Bonnet       5\r\n"
              "MT    Martin       7\r\n"
              "MT    Fournier     6\r\n"
              "MT    Lambert      5\r\n"
              "AV    Blanc        7\r\n"
              "AV    Gu\xe9rin       6\r\n"
              "AV    Mercier      6\r\n"
              "Penalty : Martin\r\n"
              "Ne joue pas le HJ\r\n"
              "\r\n"
              "R\xe9partition des Points\r\n"
              "            GB  LB  DF  MT  AV\r\n"
              "Ss Total     7   6  16  18  19\r\n"
              "Jeu Dur      0   0   2   1   1\r\n"
              "Domicile             2   2   2\r\n"
              "Motivation           1   1   1\r\n"
              "Total        7   6  21  22  23\r\n"
              "\r\n"
              "R\xe9sultat de la v\xe9rification :\r\n"
              "Equipe correcte\r\n"
              "\r\n" +
                  kTexte + "\r\n");
}

// Each result string becomes its own lines. For "Erreurs présentes <...> <...> <...>", the text
// before the first '<' stays on one line and each bracketed group follows on a new line indented
// by two spaces. With no penalty taker, "Penalty : " is left empty. Here MT is 26+4+2+1 = 33.
TEST(Reponses, EquipeFautiveUnMessageParLigne) {
    const TAccuse accuse{
        {"12", Ansi("Olympique Vétéran"), "veterans@exemple.org"},
        TEtatOrdres::Erreurs,
        FicheOrdres(ChargementEq(kExemple + "/12D1J12.ord")),
        {Ansi("Joueur selectionné plusieurs fois - Fin d'execution"),
         Ansi("Erreurs présentes <Pts bonus trop élevés> <Joueur 4 indisponible> <1 AV dans l'équipe>")}};
    EXPECT_EQ(Octets(ComposeAccuse(Modele(), "J12", accuse)),
              "To: veterans@exemple.org;\r\n"
              "From: \r\n"
              "Subject: Ordres J12 - Olympique V\xe9t\xe9ran : erreurs\r\n"
              "X-Attachments: \r\n"
              "\r\n"
              "Ordres re\xe7us pour la journ\xe9"
              "e J12 :\r\n"
              "\r\n"
              "Equipe : Olympique V\xe9t\xe9ran\r\n"
              "\r\n"
              "Pos.  Nom       Niv.\r\n"
              "GB    Leroy        4\r\n"
              "LB    Muller       4\r\n"
              "DF    Lefebvre     6\r\n"
              "DF    Garnier      5\r\n"
              "DF    Henry        4\r\n"
              "MT    Fran\xe7ois     6\r\n"
              "MT    Legrand      6\r\n"
              "MT    Gauthier     5\r\n"
              "MT    Perrin       4\r\n"
              "MT    Dupuis       5\r\n"
              "AV    Robin        7\r\n"
              "Penalty : \r\n"
              "Joue le HJ\r\n"
              "\r\n"
              "R\xe9partition des Points\r\n"
              "            GB  LB  DF  MT  AV\r\n"
              "Ss Total     4   4  15  26   7\r\n"
              "Jeu Dur      2   2   4   4   0\r\n"
              "Domicile             2   2   0\r\n"
              "Motivation           1   1   0\r\n"
              "Total        5   5  22  33   7\r\n"
              "\r\n"
              "R\xe9sultat de la v\xe9rification :\r\n"
              "Joueur selectionn\xe9 plusieurs fois - Fin d'execution\r\n"
              "Erreurs pr\xe9sentes\r\n"
              "  <Pts bonus trop \xe9lev\xe9s>\r\n"
              "  <Joueur 4 indisponible>\r\n"
              "  <1 AV dans l'\xe9quipe>\r\n"
              "\r\n" +
                  kTexte + "\r\n");
}

TEST(Reponses, EquipeSansOrdresRappel) {
    // With no orders received, the body is only a two-line reminder naming the team and the day.
    // No team listing or points table is included.
    const TAccuse accuse{{"21", Ansi("Racing Côte Sud"), "racing@exemple.org"}, TEtatOrdres::NonRecues, {}, {}};
    EXPECT_EQ(Octets(ComposeAccuse(Modele(), "C3", accuse)),
              "To: racing@exemple.org;\r\n"
              "From: \r\n"
              "Subject: Ordres C3 - Racing C\xf4te Sud : non re\xe7ues\r\n"
              "X-Attachments: \r\n"
              "\r\n"
              "Aucun ordre n'a \xe9t\xe9 re\xe7u pour Racing C\xf4te Sud pour la journ\xe9"
              "e C3.\r\n"
              "Merci de les envoyer avant la date limite.\r\n"
              "\r\n" +
                  kTexte + "\r\n");
    // Texte de krtmess.ini vide : pas de ligne vide de séparation.
    T_Mail sansTexte = Modele();
    // With an empty template, only the two reminder lines remain. No blank separator is added
    // before a missing template.
    sansTexte.Body.clear();
    EXPECT_EQ(ComposeAccuse(sansTexte, "C3", accuse).Body.size(), 2u);
}

TEST(Reponses, OrdresIllisibles) {
    // Orders marked as errors but with an empty sheet produce a "could not be read" line, followed
    // directly by the stored message.
    const TAccuse accuse{{"07", "Les Canaris", "c@x"}, TEtatOrdres::Erreurs, {}, {"Fichier introuvable"}};
    const T_Mail mail = ComposeAccuse(Modele(), "J12", accuse);
    EXPECT_EQ(mail.Subject, "Ordres J12 - Les Canaris : erreurs");
    EXPECT_EQ(JoindreLignes(TLignes(mail.Body.begin(), mail.Body.begin() + 2)),
              "Vos ordres ont \xe9t\xe9 re\xe7us mais n'ont pas pu \xeatre lus :\r\nFichier introuvable\r\n");
}

TEST(Reponses, OrdresReconduitsLeDisentAvantLesOrdres) {
    TAccuse accuse{{"07", "Les Canaris", "c@x"},
                   TEtatOrdres::Correctes,
                   FicheOrdres(ChargementEq(kExemple + "/7D1J12.ord")),
                   {"Equipe correcte"}};
    // Setting Reconduits puts the carried-over line where the "Ordres reçus" line normally goes. A
    // blank line and the team line follow, and the subject is unchanged.
    accuse.Reconduits = "11";
    const T_Mail mail = ComposeAccuse(Modele(), "J12", accuse);
    EXPECT_EQ(mail.Subject, "Ordres J12 - Les Canaris : correctes");
    // This guards begin()+3, which would be out of range on a shorter body.
    ASSERT_GE(mail.Body.size(), 3u);
    EXPECT_EQ(JoindreLignes(TLignes(mail.Body.begin(), mail.Body.begin() + 3)),
              "Vos ordres de la journ\xe9"
              "e 11 ont \xe9t\xe9 reconduits\r\n\r\nEquipe : Les Canaris\r\n");
}

TEST(Reponses, LignesDuResultat) {
    EXPECT_EQ(LignesResultat({"Equipe correcte"}), TLignes{"Equipe correcte"});
    // The text is split only at '<', so "<b c>" keeps its inner space. A string that starts with a
    // bracket adds no line for its empty leading text. No input gives no lines.
    EXPECT_EQ(LignesResultat({" <a> <b c>", "Erreurs <x>"}), (TLignes{"  <a>", "  <b c>", "Erreurs", "  <x>"}));
    EXPECT_TRUE(LignesResultat({}).empty());
}

// Every address gets its own planned send, the referee's "00" entry included. Each send carries
// the report path as its attachment and the template as its body.
TEST(CompteRendu, UnMessageParAdresseArbitreCompris) {
    const TListeAdresses liste = {{"00", "Arbitre", "arbitre@exemple.org"},
                                  {"07", "Les Canaris", "canaris@exemple.org"},
                                  {"12", "Sans arobase", "veterans.exemple.org"}};
    const auto envois = PrevoirCompteRendu(Modele(), liste, "/home/a/match.cr");
    ASSERT_EQ(envois.size(), 3u);
    EXPECT_EQ(Octets(envois[0].Mail, envois[0].PieceJointe),
              "To: arbitre@exemple.org;\r\n"
              "From: \r\n"
              "Subject: KRT - CR\r\n"
              "X-Attachments: /home/a/match.cr\r\n"
              "\r\n" +
                  kTexte + "\r\n");
    EXPECT_EQ(envois[1].Mail.Recipients, std::vector<std::string>{"canaris@exemple.org"});
    EXPECT_TRUE(envois[1].Refus.empty());
    // An address without '@' is refused before sending. Its Qui label is "number name (address)",
    // and the refusal text is CP1252.
    EXPECT_EQ(envois[2].Qui, "12 Sans arobase (veterans.exemple.org)");
    EXPECT_EQ(envois[2].Refus, Ansi("L'adresse « veterans.exemple.org » n'a pas de « @ »."));
}

// RemettreTous never calls the sender for an entry that already carries a Refus, so "b" is missing
// from remis. Only a true return counts as delivered, which gives a and e, so Remis is 2. An
// exception from the sender is caught and its message recorded. Repeated warnings for one entry
// appear once, with "\n\r" turned into a space. The "Non remis" list keeps the order of envois.
TEST(RemiseEnSerie, ChaqueMessageUneFoisEtUnBilan) {
    std::vector<TEnvoiPrevu> envois;
    for (const char* qui : {"a", "b", "c", "d", "e"}) {
        TEnvoiPrevu e;
        e.Qui = qui;
        e.Mail.Recipients = {qui};
        envois.push_back(e);
    }
    envois[1].Refus = "refus";
    std::vector<std::string> remis;
    const TBilanEnvoi bilan =
        RemettreTous(envois, [&](const T_Mail& m, const std::string&, const TAvertirRemise& avertir) {
            const std::string qui = m.Recipients.at(0);
            remis.push_back(qui);
            if (qui == "c") {
                // Le même échec deux fois (lancement seul, puis avec le fichier) : une fois au bilan.
                avertir("Impossible de lancer Eudora\n\rErreur 2");
                avertir("Impossible de lancer Eudora\n\rErreur 2");
                return false;
            }
            if (qui == "d") throw EEntreeSortie("disque plein");
            return true;
        });
    EXPECT_EQ(remis, (std::vector<std::string>{"a", "c", "d", "e"}));
    EXPECT_EQ(bilan.Prevus, 5);
    EXPECT_EQ(bilan.Remis, 2);
    EXPECT_EQ(TexteBilan(bilan),
              "2 messages remis au client de courrier sur 5.\nNon remis :\nb : refus\n"
              "c : Impossible de lancer Eudora Erreur 2\nd : disque plein");
    // When everything is delivered, the word "message" is singular and neither "sur N" nor the
    // list is shown.
    EXPECT_EQ(TexteBilan({1, 1, {}}), "1 message remis au client de courrier.");
    // Le pont a nommé le client : le bilan le nomme aussi.
    EXPECT_EQ(TexteBilan({4, 3, {"d : refus"}, "Thunderbird"}),
              Ansi("3 messages remis à Thunderbird sur 4.\nNon remis :\nd : refus"));
    EXPECT_EQ(TexteBilan({1, 1, {}, "Claws Mail"}), Ansi("1 message remis à Claws Mail."));
}

}  // namespace
}  // namespace krt

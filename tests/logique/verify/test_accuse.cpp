// Les réponses aux équipes préparées depuis le tableau de la journée : un cas par état.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "config/ini.h"
#include "logique/verify/outils_verif.h"
#include "orders/fiche.h"
#include "orders/historique.h"
#include "texte/cp1252.h"
#include "texte/fichiers.h"
#include "verify/accuse.h"
#include "verify/journee.h"

namespace krt {
namespace {

namespace fs = std::filesystem;

// Reply template whose body is a single signature line; every prepared mail must end with it.
T_Mail Modele() {
    T_Mail m;
    m.Body = {"L'arbitre"};
    return m;
}

TEST(Accuse, UneReponseParEtatDuTableau) {
    test_verif::TDossierTemp dossier;
    fs::copy(std::string(KRT_DONNEES) + "/journee", dossier.Chemin(), fs::copy_options::recursive);
    // Le plus récent des deux fichiers d'ordres de l'équipe 09 est 09D1J12.ord (correct).
    const auto maintenant = fs::file_time_type::clock::now();
    // Copies do not keep a meaningful order of dates, so the two order files of team 09 are dated
    // explicitly to make 09D1J12.ord the newer one.
    fs::last_write_time(dossier.Chemin("9D1J12.ord"), maintenant - std::chrono::hours(2));
    fs::last_write_time(dossier.Chemin("09D1J12.ord"), maintenant - std::chrono::hours(1));
    // RepIni is set before reading krt.ini and set again afterwards, so the test folder replaces
    // whatever [REP] the file gives.
    TParametres p;
    p.RepIni = dossier.Chemin();
    LireReglages(p, LireLignesFichier(dossier.Chemin("krt.ini")));
    p.RepIni = dossier.Chemin();
    const auto lignes = TableauJournee(p, dossier.Chemin());
    // One line per team listed in krt.ini, in the order the expected replies below follow.
    ASSERT_EQ(lignes.size(), 9u);

    struct Attendu {
        const char* sujet;  // vide : refusé
        const char* refus;
        const char* premiereLigne;
    };
    const std::string e = dossier.Chemin("equipes/");
    // Teams 04 and 05 lack a usable team file and team 07 has an unreadable one, so no reply is
    // prepared; unreadable orders from team 06 still get a reply asking for them again.
    const Attendu attendus[] = {
        {"Ordres J12 - Les Canaris : correctes", "", "Ordres reçus pour la journée J12 :"},
        {"Ordres J12 - Olympique Vétérans : erreurs", "", "Ordres reçus pour la journée J12 :"},
        {"Ordres J12 - Sans Ordres : non reçues", "",
         "Aucun ordre n'a été reçu pour Sans Ordres pour la journée J12."},
        {"", "pas de réponse : les ordres n'ont pas pu être vérifiés (Fichier équipe introuvable)", ""},
        {"", "pas de réponse : les ordres n'ont pas pu être vérifiés (Fichier équipe introuvable)", ""},
        // Ordres illisibles : c'est à l'équipe de les renvoyer.
        {"Ordres J12 - Ordres Abimes : erreurs", "", "Vos ordres ont été reçus mais n'ont pas pu être lus :"},
        // Fichier équipe illisible : la faute n'est pas à l'équipe.
        {"", "pas de réponse : les ordres n'ont pas pu être vérifiés (Illisible)", ""},
        {"Ordres J12 - Doublon : erreurs", "", "Ordres reçus pour la journée J12 :"},
        {"Ordres J12 - Deux Ordres : correctes", "", "Ordres reçus pour la journée J12 :"},
    };
    // A refused line carries no mail to check, but no entry ever gets an attachment.
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        SCOPED_TRACE(lignes[i].Equipe.Numero);
        const TEnvoiPrevu envoi = PrevoirReponse(Modele(), JourneeCitee(p), lignes[i]);
        EXPECT_EQ(Cp1252VersUtf8(envoi.Refus), attendus[i].refus);
        EXPECT_TRUE(envoi.PieceJointe.empty());
        if (!envoi.Refus.empty()) continue;
        EXPECT_EQ(Cp1252VersUtf8(envoi.Mail.Subject), attendus[i].sujet);
        EXPECT_EQ(envoi.Mail.Recipients, std::vector<std::string>{lignes[i].Equipe.Email});
        ASSERT_FALSE(envoi.Mail.Body.empty());
        // Messages are Windows-1252, so subject and body are converted to UTF-8 before comparing
        // with the UTF-8 literals.
        EXPECT_EQ(Cp1252VersUtf8(envoi.Mail.Body[0]), attendus[i].premiereLigne);
        EXPECT_EQ(envoi.Mail.Body.back(), "L'arbitre");
    }
    // Les ordres relus de la ligne retenue (le plus récent des deux fichiers), et ses messages.
    const TEnvoiPrevu deux = PrevoirReponse(Modele(), "J12", lignes[8]);
    const TLignes fiche = FicheOrdres(ChargementEq(lignes[8].FichierOrdres));
    // From the third body line on, the reply repeats the orders reloaded from the chosen file,
    // line for line as FicheOrdres presents them.
    EXPECT_EQ(TLignes(deux.Mail.Body.begin() + 2, deux.Mail.Body.begin() + 2 + static_cast<long>(fiche.size())),
              fiche);
    const TEnvoiPrevu doublon = PrevoirReponse(Modele(), "J12", lignes[7]);
    const std::string corps = JoindreLignes(doublon.Mail.Body);
    // The duplicate-player reply must include the verification messages, each error indented under
    // "Erreurs présentes".
    EXPECT_NE(corps.find(Ansi("Joueur selectionné plusieurs fois - Fin d'execution\r\nErreurs présentes\r\n"
                              "  <Joueur 11 déjà sélectionné>\r\n")),
              std::string::npos)
        << corps;
}

// Des ordres découpés du courrier puis corrigés par l'arbitre : la réponse le dit et donne
// les lignes changées ; les mêmes ordres non corrigés n'en disent rien.
TEST(Accuse, OrdresModifiesParLArbitreLeDisent) {
    test_verif::TDossierTemp dossier;
    fs::copy(std::string(KRT_DONNEES) + "/journee", dossier.Chemin(), fs::copy_options::recursive);
    TParametres p;
    p.RepIni = dossier.Chemin();
    LireReglages(p, LireLignesFichier(dossier.Chemin("krt.ini")));
    p.RepIni = dossier.Chemin();
    const std::string d = dossier.Chemin() + "/";
    // The received orders are read, deleted and written back through EcrireOrdres as coming from
    // mail, so the later referee edit can be compared against them.
    const std::string recus = LireFichier(d + "1D1J12.ord");
    fs::remove(d + "1D1J12.ord");
    EcrireOrdres(d, "1D1J12.ord", recus, {TGenreOrigine::Courrier, {}, 0}, TSiDifferent::Remplacer);
    // The table is rebuilt on each call so the reply reflects the order file as it is now; an
    // empty string means team 01 was not found.
    auto reponse = [&] {
        for (const auto& l : TableauJournee(p, d))
            if (l.Equipe.Numero == "01") return JoindreLignes(PrevoirReponse(Modele(), "J12", l).Mail.Body);
        return std::string();
    };
    // Orders stored as received by mail produce no mention of a referee change.
    EXPECT_EQ(reponse().find(Ansi("modifiés par l'arbitre")), std::string::npos);

    std::string corriges = recus;
    // 15 is the length of "Tactique=Pas HJ", so only that setting is replaced.
    corriges.replace(corriges.find("Tactique=Pas HJ"), 15, "Tactique=HJ");
    // Saved again as entered by the referee, the same file now makes the reply announce the change
    // and list the changed line.
    EcrireOrdres(d, "1D1J12.ord", corriges, {TGenreOrigine::Saisie, {}, 0}, TSiDifferent::Remplacer);
    const std::string corps = reponse();
    EXPECT_NE(corps.find(Ansi("Vos ordres ont été modifiés par l'arbitre :\r\n  Tactique=HJ\r\n\r\n")),
              std::string::npos)
        << corps;
}

TEST(Accuse, AdresseInutilisableRefusee) {
    TLigneJournee l;
    // A semicolon in the address is refused because it would add another recipient.
    l.Equipe = {"03", "X", "x@a;y@b"};
    l.Etat = TEtatJournee::SansOrdres;
    EXPECT_EQ(PrevoirReponse(Modele(), "J12", l).Refus,
              Ansi("L'adresse ne peut pas contenir de point-virgule (il sépare les destinataires)."));
    // Un retour chariot isolé dans le nom (il reste dans la ligne lue) irait dans l'objet.
    l.Equipe = {"03", "X\rX-Attachments: /etc/passwd", "x@a"};
    // The carriage return in the name is refused before it can reach the subject line.
    EXPECT_EQ(PrevoirReponse(Modele(), "J12", l).Refus,
              Ansi("Le nom doit tenir sur une ligne : ni retour à la ligne ni caractère de contrôle."));
}

}  // namespace
}  // namespace krt

/*
 * Builds the French sentences of the mail sent to teams and the messages shown to the referee,
 * each returned as a Windows-1252 byte string. Fixed wording goes through Ansi, while caller
 * values such as day, team, address, program or error are spliced in byte for byte by S, so
 * callers must already hold them in that encoding. No state is kept and the functions can be
 * called in any order. The counting ones pick singular or plural and add an " sur N" total only
 * when the count differs from the expected one.
 */
#include "mail/textes.h"

#include "texte/cp1252.h"
#include "texte/entier.h"

namespace krt::textes_courrier {

namespace {
// Copies the view unchanged, with no conversion, so it can be concatenated: std::string has no
// operator+ taking a string_view before C++26.
std::string S(std::string_view octets) { return std::string(octets); }
}  // namespace

// The three states are passed back as the etat argument of SujetReponse, EquipeNonVerifiee and
// ProposerReponse.
std::string EtatCorrectes() { return Ansi("correctes"); }
std::string EtatErreurs() { return Ansi("erreurs"); }
std::string EtatNonRecues() { return Ansi("non reçues"); }

// For example, day "J12", team "Lyon" and EtatErreurs give "Ordres J12 - Lyon : erreurs".
std::string SujetReponse(std::string_view journee, std::string_view equipe, std::string_view etat) {
    return Ansi("Ordres ") + S(journee) + " - " + S(equipe) + " : " + S(etat);
}

std::string OrdresRecus(std::string_view journee) {
    return Ansi("Ordres reçus pour la journée ") + S(journee) + " :";
}

std::string OrdresModifies() { return Ansi("Vos ordres ont été modifiés par l'arbitre :"); }

std::string OrdresReconduits(std::string_view numero) {
    return Ansi("Vos ordres de la journée ") + S(numero) + Ansi(" ont été reconduits");
}

std::string OrdresIllisibles() { return Ansi("Vos ordres ont été reçus mais n'ont pas pu être lus :"); }

std::string ResultatVerification() { return Ansi("Résultat de la vérification :"); }

std::string Rappel(std::string_view journee, std::string_view equipe) {
    // The team comes before the day here, the reverse of the parameter order.
    return Ansi("Aucun ordre n'a été reçu pour ") + S(equipe) + Ansi(" pour la journée ") + S(journee) + ".";
}

std::string RappelSuite() { return Ansi("Merci de les envoyer avant la date limite."); }

std::string SansAdresse(std::string_view numero, std::string_view equipe) {
    return Ansi("Pas d'adresse pour l'équipe ") + S(numero) + " " + S(equipe) +
           Ansi(" dans la liste d'adresses de krt.ini : rien n'a été envoyé.");
}

std::string AdresseFausse(std::string_view numero, std::string_view equipe, std::string_view erreur) {
    return Ansi("Adresse de l'équipe ") + S(numero) + " " + S(equipe) + Ansi(" inutilisable : ") + S(erreur);
}

std::string EquipeNonVerifiee(std::string_view etat) {
    return Ansi("pas de réponse : les ordres n'ont pas pu être vérifiés (") + S(etat) + ")";
}

std::string ProposerReponse(std::string_view equipe, std::string_view adresse, std::string_view etat) {
    // The state is wrapped in French guillemets, for example « correctes », and the address
    // follows the team in parentheses.
    return Ansi("Envoyer la réponse « ") + S(etat) + Ansi(" » à ") + S(equipe) + " (" + S(adresse) + ") ?";
}

std::string ListeVide() { return Ansi("La liste d'adresses de krt.ini est vide : rien n'a été envoyé."); }

std::string CompteRenduIllisible(std::string_view chemin) {
    return Ansi("Compte rendu introuvable ou illisible : ") + S(chemin) + Ansi(" ; rien n'a été envoyé.");
}

// An empty client, which is the default, names the mail client generically; otherwise the given
// name follows " à ".
std::string Bilan(long long remis, long long prevus, std::string_view client) {
    std::string texte = Nombre(remis, Ansi("message remis"), Ansi("messages remis")) +
                        (client.empty() ? Ansi(" au client de courrier") : Ansi(" à ") + S(client));
    // The total is shown only on a shortfall or mismatch: remis 3 and prevus 4 end in " sur 4.",
    // while 4 of 4 ends just after the client.
    if (remis != prevus) texte += Ansi(" sur ") + IntToStr(prevus);
    return texte + ".";
}

std::string NonRemis() { return Ansi("Non remis :"); }

std::string ProgrammeIntrouvable(std::string_view programme) {
    return Ansi("Le programme d'envoi « ") + S(programme) +
           Ansi(" » ([ENVOI] de krt.ini) est introuvable : rien n'a été envoyé.");
}

std::string ProgrammeNonExecutable(std::string_view programme) {
    return Ansi("Le programme d'envoi « ") + S(programme) +
           Ansi(" » ([ENVOI] de krt.ini) n'est pas exécutable : rien n'a été envoyé.");
}

std::string ProgrammeNonLance(std::string_view programme) {
    return Ansi("Le programme d'envoi « ") + S(programme) + Ansi(" » n'a pas pu être lancé.");
}

std::string ProgrammeTue(int signal) {
    return Ansi("le programme d'envoi a été arrêté par le signal ") + IntToStr(signal);
}

std::string ProgrammeEnErreur(int code) {
    return Ansi("le programme d'envoi s'est arrêté en erreur (code ") + IntToStr(code) + ")";
}

std::string NonInscrit(std::string_view erreur) {
    return Ansi("Message envoyé, mais pas inscrit dans envoyes.mbox : ") + S(erreur);
}

std::string BilanDirect(long long envoyes, long long prevus) {
    // Only counts above 1 take the plural, so 0 and 1 both read "message envoyé"; envoyes 3 and
    // prevus 4 give "3 messages envoyés sur 4."
    std::string texte = IntToStr(envoyes) + (envoyes > 1 ? Ansi(" messages envoyés") : Ansi(" message envoyé"));
    if (envoyes != prevus) texte += Ansi(" sur ") + IntToStr(prevus);
    return texte + ".";
}

std::string NonEnvoyes() { return Ansi("Non envoyés :"); }

// The same rule applies here: restants 1 gives "1 message n'a pas été envoyé.", and 2 gives the
// plural form.
std::string EnvoiAnnule(long long restants) {
    return Ansi("Envoi annulé : ") + IntToStr(restants) +
           (restants > 1 ? Ansi(" messages n'ont pas été envoyés.") : Ansi(" message n'a pas été envoyé."));
}

std::string SujetEssai() { return Ansi("KRT Arbitre - essai d'envoi"); }

std::string CorpsEssai(std::string_view programme) {
    return Ansi("Ce message d'essai a été envoyé par ") + S(programme) + Ansi(" depuis KRT Arbitre.");
}

std::string EssaiEnvoye(std::string_view adresse) { return Ansi("Message d'essai envoyé à ") + S(adresse) + "."; }

std::string EssaiEchoue(std::string_view raison) {
    return Ansi("Le message d'essai n'est pas parti : ") + S(raison);
}

std::string EssaiSansProgramme() { return Ansi("Indiquez d'abord le programme d'envoi (msmtp, sendmail...)."); }

std::string EssaiSansArbitre() {
    return Ansi(
        "Pas de ligne 00,\"Arbitre\" dans la liste d'adresses de krt.ini : le message d'essai n'a pas de "
        "destinataire.");
}

// For example, 30 gives "Envoyer 30 messages ?" and 1 gives "Envoyer 1 message ?".
std::string ConfirmerEnvoi(long long messages) {
    return Ansi("Envoyer ") + IntToStr(messages) + (messages > 1 ? Ansi(" messages ?") : Ansi(" message ?"));
}

}  // namespace krt::textes_courrier

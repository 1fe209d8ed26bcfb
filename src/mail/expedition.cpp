/*
 * Sends a message by one of two paths: handing it to the mail client through EnvoiEudora, or, when
 * [ENVOI] names a program, building the full MIME message and piping it to that program with "-oi
 * -t". Messages the program accepts are appended to the journée's envoyes.mbox, carrying X-KRT
 * headers that ReponsesEnvoyees later reads back. TExpediteur reads the program once at
 * construction and picks the path for each message. EnvoyerDirect turns build and launch failures
 * into a Raison; an EKrt that escapes it is reported by Envoyer and EssaiEnvoi as sent but not
 * recorded. EssaiEnvoi uses the same direct path to send a test message to the referee's address.
 */
#include "mail/expedition.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "config/adresses.h"
#include "config/ini.h"
#include "mail/textes.h"
#include "mime/sortant.h"
#include "plateforme/processus.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {

namespace {

namespace tc = textes_courrier;

// Un programme d'envoi qui ne rend pas la main en cinq minutes est arrêté.
constexpr int kAttenteEnvoiMs = 5 * 60 * 1000;

// Keeps only the part after the last '/', so "/tmp/ordres.txt" gives the attachment name
// "ordres.txt"; a path without '/' is returned whole.
std::string NomSeul(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// Lengths must match, and only A–Z are folded by adding 32, so "x-krt-journee" equals
// "X-KRT-Journee" while bytes outside A–Z compare exactly.
bool EgalSansCasse(const std::string& a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}

}  // namespace

std::string ProgrammeEnvoi(const TParametres& p) { return LitSection(p, "[ENVOI]"); }

// The program is looked up in UTF-8 while the messages keep the Windows-1252 name; code 0 gives no
// error, 5 the not-executable message, every other code the not-found message.
std::optional<std::string> ErreurProgrammeEnvoi(const std::string& programme) {
    std::string chemin;
    switch (ResoudreProgramme(Cp1252VersUtf8(programme), chemin)) {
        case 0:
            return std::nullopt;
        case 5:
            return tc::ProgrammeNonExecutable(programme);
        default:
            return tc::ProgrammeIntrouvable(programme);
    }
}

std::string CheminEnvoyes(const TParametres& p) { return DossierJournee(p) + "envoyes.mbox"; }

// Championnat "D1", TypeJournee "J" and NumJournee "12" give "D1 J12", the value written as
// X-KRT-Journee and compared by ReponsesEnvoyees.
std::string JourneeRegistre(const TParametres& p) { return p.Championnat + " " + p.TypeJournee + p.NumJournee; }

TResultatDirect EnvoyerDirect(const TParametres& p, const std::string& programme, const T_Mail& mail,
                              const std::string& pieceJointe, const std::function<void()>& patienter) {
    TResultatDirect r;
    // One timestamp serves both the message Date and the registry entry, so both record the same
    // sending time.
    const std::int64_t date = std::time(nullptr);
    mime::TMessageConstruit construit;
    // Building the message, including reading the attachment, sits inside the try: an EKrt here
    // becomes r.Raison and no program is launched.
    try {
        mime::TMessageSortant m;
        m.De = mail.From;
        m.Reponse = mail.ReplyTo;
        m.A = mail.Recipients;
        m.Sujet = mail.Subject;
        m.Corps = mail.Body;
        m.Date = date;
        if (!pieceJointe.empty()) m.Piece = mime::TPieceSortante{NomSeul(pieceJointe), Acces().Lire(pieceJointe)};
        // An empty Journee or Equipe adds no header; ReponsesEnvoyees skips registry entries that
        // have no X-KRT-Reponse.
        if (!mail.Journee.empty()) m.Entetes.emplace_back("X-KRT-Journee", mail.Journee);
        if (!mail.Equipe.empty()) m.Entetes.emplace_back("X-KRT-Reponse", mail.Equipe);
        construit = mime::ConstruireMessage(m);
    } catch (const EKrt& e) {
        r.Raison = e.what();
        return r;
    }
    TDemarrage d;
    d.Programme = Cp1252VersUtf8(programme);
    // -t : les destinataires sont lus dans les en-têtes ; -oi : une ligne "." seule ne
    // termine pas le message.
    d.Arguments = {"-oi", "-t"};
    d.AvecEntree = true;
    d.Entree = construit.Octets;
    d.AttenteMs = kAttenteEnvoiMs;
    d.ArreterApresAttente = true;
    d.Patienter = patienter;
    d.LignesErreur = 2;
    const TIssueProgramme issue = ExecuterProgramme(d);
    const std::string message = Utf8VersCp1252(issue.FinErreurs);
    // Codes 2 and 5 are checked again with ErreurProgrammeEnvoi to tell a not-executable program
    // from a missing one; if that check now passes, the not-found message is used.
    if (issue.Code == 2 || issue.Code == 5) {
        r.Raison = ErreurProgrammeEnvoi(programme).value_or(tc::ProgrammeIntrouvable(programme));
        return r;
    }
    // Any other code below 32 means the launch itself failed.
    if (issue.Code < 32) {
        r.Raison = tc::ProgrammeNonLance(programme);
        return r;
    }
    // A signal is checked before the exit status; any error-stream text is appended to the reason.
    if (issue.Signal != 0) {
        r.Raison = tc::ProgrammeTue(issue.Signal);
        if (!message.empty()) r.Raison += " : " + message;
        return r;
    }
    // A non-zero exit shows the program's own error text when it wrote some, otherwise the generic
    // message with the code.
    if (issue.Sortie != 0) {
        r.Raison = message.empty() ? tc::ProgrammeEnErreur(issue.Sortie) : message;
        return r;
    }
    // Only a zero exit reaches the registry; if the append throws, the exception leaves this
    // function, and Envoyer and EssaiEnvoi treat the message as sent but not recorded.
    r.Envoye = true;
    AjouterAuFichierVerrouille(CheminEnvoyes(p), mime::EntreeMbox(construit, date));
    return r;
}

TExpediteur::TExpediteur(const TParametres& p, IServicesPlateforme& plateforme, std::function<void()> patienter)
    : p_(p), plateforme_(plateforme), patienter_(std::move(patienter)), programme_(ProgrammeEnvoi(p)) {}

// With no [ENVOI] program the client path is used, and nothing blocks a series here.
std::optional<std::string> TExpediteur::Empechement() const {
    if (!Direct()) return std::nullopt;
    return ErreurProgrammeEnvoi(programme_);
}

bool TExpediteur::Envoyer(const T_Mail& mail, const std::string& pieceJointe, const TAvertir& avertir) {
    // The client path's bool is returned as is; EnvoiEudora does its own warning.
    if (!Direct()) return EnvoiEudora(p_, plateforme_, mail, pieceJointe, avertir);
    TResultatDirect r;
    try {
        r = EnvoyerDirect(p_, programme_, mail, pieceJointe, patienter_);
    } catch (const EKrt& e) {
        // Parti, mais le registre n'a pas pu l'inscrire : l'arbitre doit le savoir.
        avertir(tc::NonInscrit(e.what()));
        return true;
    }
    if (!r.Envoye) avertir(r.Raison);
    return r.Envoye;
}

std::string EssaiEnvoi(const TParametres& p, const std::string& programme, const std::string& de,
                       const std::string& reponse, const std::function<void()>& patienter) {
    // The checks run in this order (no program, unresolvable program, no referee line), and each
    // returns its text without sending anything.
    if (programme.empty()) return tc::EssaiSansProgramme();
    if (auto erreur = ErreurProgrammeEnvoi(programme)) return *erreur;
    const std::optional<TAdresseArbitre> arbitre = AdresseArbitre(p);
    if (!arbitre) return tc::EssaiSansArbitre();
    T_Mail mail;
    mail.From = de;
    mail.ReplyTo = reponse;
    mail.Subject = tc::SujetEssai();
    mail.Body = {tc::CorpsEssai(programme)};
    mail.Recipients = {arbitre->Adresse};
    mail.Journee = JourneeRegistre(p);
    try {
        const TResultatDirect r = EnvoyerDirect(p, programme, mail, "", patienter);
        return r.Envoye ? tc::EssaiEnvoye(arbitre->Adresse) : tc::EssaiEchoue(r.Raison);
    } catch (const EKrt& e) {
        return tc::EssaiEnvoye(arbitre->Adresse) + "\n" + tc::NonInscrit(e.what());
    }
}

// Keeps the latest date for each normalized team number among registry entries whose journée
// matches and whose team is non-empty; for example, two replies to team "3" dated 100 and 250
// yield 250. If a header name appears twice in one entry, its last value wins.
std::map<std::string, std::int64_t> ReponsesEnvoyees(const TParametres& p) {
    std::map<std::string, std::int64_t> reponses;
    const std::string journee = JourneeRegistre(p);
    for (const mime::TEnvoiLu& lu : mime::LireBoite(CheminEnvoyes(p))) {
        std::string j, equipe;
        for (const auto& [nom, valeur] : lu.Entetes) {
            if (EgalSansCasse(nom, "X-KRT-Journee")) j = valeur;
            if (EgalSansCasse(nom, "X-KRT-Reponse")) equipe = valeur;
        }
        if (j != journee || equipe.empty()) continue;
        std::int64_t& date = reponses[NumeroNormalise(equipe)];
        date = std::max(date, lu.Date);
    }
    return reponses;
}

// The date is shown in local time; the lengths returned by strftime bound each part, and a length
// of 0 gives an empty part.
std::string TexteReponseEnvoyee(std::int64_t date) {
    const std::time_t t = static_cast<std::time_t>(date);
    std::tm tm{};
    localtime_r(&t, &tm);
    char jour[32], heure[16];
    const std::size_t nj = std::strftime(jour, sizeof jour, "%d/%m/%Y", &tm);
    const std::size_t nh = std::strftime(heure, sizeof heure, "%H:%M", &tm);
    return Ansi("envoyée le ") + std::string(jour, nj) + Ansi(" à ") + std::string(heure, nh);
}

}  // namespace krt

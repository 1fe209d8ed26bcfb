// L'envoi direct par un programme compatible sendmail : une vraie chaîne (msmtp relayant
// vers OpenSMTPD sur 127.0.0.1, livraison dans un Maildir), les messages relus par le
// parseur de Python et comparés à ce qui a été composé ; le registre envoyes.mbox relu
// de même ; les programmes qui échouent ; l'injection d'en-têtes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "config/adresses.h"
#include "config/ini.h"
#include "courrier_reel.h"
#include "logique/nom_de_test.h"
#include "logique/panne_fichiers.h"
#include "mail/envoi.h"
#include "mail/expedition.h"
#include "mail/reponses.h"
#include "mime/sortant.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "texte/lignes.h"

using namespace krt;
using krt::essai::TDossierTemporaire;

namespace {

namespace fs = std::filesystem;

// Python script that parses delivered messages (with --maildir) or the sent registry (with --mbox)
// into named fields such as "sujet", "a", "id" and "entetes", plus the attachments as name and
// bytes pairs.
const std::string kRelire = std::string(KRT_SOURCES) + "/tests/outils/relire_courrier.py";

// krt.ini (Windows-1252, CR LF) avec ce programme d'envoi.
std::string Ini(const std::string& dossier, const std::string& envoi) {
    // The [MAIL] section lists three addresses: 00 for the referee, then 07 and 12. A report
    // therefore yields three messages. The accented names go through Ansi so the file is in
    // Windows-1252, as the settings reader expects. "J,12" in [JOURNEE] gives the day J12, which
    // matches the J12.cr file that Preparer writes.
    return JoindreLignes({"[CHAMP]",
                          "D1",
                          "[REP]",
                          dossier,
                          "[JOURNEE]",
                          "J,12,./,./,11,",
                          "[EUDORA]",
                          "/nonexistent/eudora",
                          "[SUJET]",
                          "KRT - CR",
                          "[MAIL DE]",
                          Ansi("Arbitre Été <arbitre@exemple.org>"),
                          "[REPONSE]",
                          "reponses@exemple.org",
                          "[ENVOI]",
                          envoi,
                          "[FIN]",
                          "[MAIL]",
                          "00,\"Arbitre\",arbitre@exemple.org,",
                          Ansi("07,\"Les Canaris Fâchés\",canaris@exemple.org,"),
                          Ansi("12,\"Olympique Vétéran\",veterans@exemple.org,"),
                          "[FIN MAIL]",
                          "[ORDRES]",
                          "ATTACHE CORPS"});
}

// Un compte rendu en Windows-1252, CR LF, avec un octet nul : la pièce jointe doit arriver
// octet pour octet.
const std::string kCompteRendu = Ansi("Compte rendu J12\r\nLes Canaris Fâchés 2 - 1 Olympique Vétéran\r\n") +
                                 std::string("\0\x81\xff fin\r\n", 9);

// Avec [ENVOI], le client de courrier n'est jamais lancé : ces services le prouvent.
class TSansClient : public IServicesPlateforme {
public:
    // Any call here marks the test as failed but lets it carry on. The default TIssueLancement is
    // returned only to satisfy the interface.
    TIssueLancement Lancer(const std::string&, const std::vector<std::string>&) override {
        ADD_FAILURE() << "client de courrier lancé malgré [ENVOI]";
        return {};
    }
    // Reports no window and no help, so no path through the services can reach the mail client.
    bool TrouverFenetre(const std::string&) override { return false; }
    bool OuvrirAide(const std::string&, int) override { return false; }
};

// Each test gets its own temporary folder. Preparer must run before Reponse07 or CompteRenduATous,
// because both read the settings that it loads into p.
struct TEnvoiDirect : ::testing::Test {
    TDossierTemporaire d;
    TParametres p;
    TSansClient sansClient;
    // The ini has to be written before LireReglages reads it back. RepIni is set to the same
    // folder, so the sent registry and the replies record are kept inside the temporary folder.
    void Preparer(const std::string& envoi) {
        d.Ecrire("krt.ini", Ini(d.Dossier(), envoi));
        p.RepIni = d.Dossier();
        LireReglages(p, LireLignesFichier(d.Chemin("krt.ini")));
        d.Ecrire("J12.cr", kCompteRendu);
    }
    // Writes a /bin/sh script and sets its mode to droits. The default is 0755, and the failure
    // cases pass 0644 to get a file that cannot be run. The full path is returned so it can be
    // used as the [ENVOI] program.
    std::string Programme(const std::string& nom, const std::string& script, int droits = 0755) {
        d.Ecrire(nom, "#!/bin/sh\n" + script);
        ::chmod(d.Chemin(nom).c_str(), static_cast<mode_t>(droits));
        return d.Chemin(nom);
    }
    // La réponse à l'équipe 07 : ordres compris, une ligne "From " et une ligne de 2000 octets.
    TEnvoiPrevu Reponse07() const {
        // The order lines are chosen to stress the encoder. A line starting with "From " must be
        // quoted in the mbox registry. A 2000-byte line must not reach the wire as is, because
        // Comparer requires every line to be at most 998 octets.
        TAccuse accuse{TAdresse{"07", Ansi("Les Canaris Fâchés"), "canaris@exemple.org"},
                       TEtatOrdres::Correctes,
                       {Ansi("Gardien : Zoé Müller"), "From the referee", std::string(2000, 'x')},
                       {"Equipe correcte"}};
        return {QuiEst(accuse.Equipe), ComposeAccuse(CreeMail(p), JourneeCitee(p), accuse), {}, {}};
    }
    std::vector<TEnvoiPrevu> CompteRenduATous() const {
        // One planned message for each [MAIL] address, three here. Each carries J12.cr, since the
        // checks below expect these messages to have an attachment.
        return PrevoirCompteRendu(CreeMail(p), ListeAdresses(p), d.Chemin("J12.cr"));
    }
    // RemettreTous passes each planned message to the expediteur in turn and gathers the successes
    // and failures. Direct is set afterwards, because the expected summary texts in these tests
    // are those of a direct send.
    TBilanEnvoi Envoyer(const std::vector<TEnvoiPrevu>& envois) {
        TExpediteur expediteur(p, sansClient);
        TBilanEnvoi bilan =
            RemettreTous(envois, [&](const T_Mail& m, const std::string& piece, const TAvertirRemise& a) {
                return expediteur.Envoyer(m, piece, a);
            });
        bilan.Direct = true;
        return bilan;
    }
};

// Turns each Windows-1252 line into UTF-8 and ends it with LF, which is the form of the body the
// Python parser returns.
std::string Utf8(const TLignes& lignes) {
    std::string texte;
    for (const auto& l : lignes) texte += Cp1252VersUtf8(l) + "\n";
    return texte;
}

// Ce qu'un message relu doit porter.
void Comparer(const essai::TMessageRelu& relu, const T_Mail& mail, const std::optional<std::string>& piece) {
    // The parser gives text fields in UTF-8, so the composed Windows-1252 values are converted
    // before they are compared. The display name "Arbitre Été" must survive the header encoding.
    const auto& c = relu.Champs;
    EXPECT_EQ(c.at("sujet"), Cp1252VersUtf8(mail.Subject));
    EXPECT_EQ(c.at("de"), "arbitre@exemple.org");
    EXPECT_EQ(c.at("nom-de"), "Arbitre Été");
    EXPECT_EQ(c.at("reponse"), "reponses@exemple.org");
    EXPECT_EQ(c.at("a"), mail.Recipients.front());
    EXPECT_EQ(c.at("corps"), Utf8(mail.Body));
    EXPECT_FALSE(c.at("charset").empty());
    EXPECT_EQ(c.at("mime-version"), "1.0");
    // "date" and "ascii" are "1" when the message has a Date header and only ASCII header bytes.
    // Non-ASCII subjects and names must therefore be encoded.
    EXPECT_EQ(c.at("date"), "1");
    EXPECT_EQ(c.at("ascii"), "1") << "en-têtes non ASCII";
    // 998 is the RFC 5322 limit on line length, which the 2000-byte order line would exceed if it
    // were not encoded.
    EXPECT_LE(std::stoi(c.at("ligne-max")), 998);
    EXPECT_FALSE(c.at("id").empty());
    if (piece) {
        // Exactly one attachment, named J12.cr, whose bytes must equal kCompteRendu, including the
        // NUL and the 0x81 and 0xFF bytes.
        ASSERT_EQ(relu.Pieces.size(), 1u);
        EXPECT_EQ(relu.Pieces[0].first, "J12.cr");
        EXPECT_EQ(relu.Pieces[0].second, *piece);
    } else {
        EXPECT_TRUE(relu.Pieces.empty());
    }
}

// Runs a real msmtp to OpenSMTPD chain. The test is skipped rather than failed when the local
// server cannot start.
TEST_F(TEnvoiDirect, ChaineReelleMsmtpOpenSmtpdRelusParPython) {
    essai::TServeurSmtp serveur(d.Dossier() + "smtp");
    if (!serveur.Raison.empty()) GTEST_SKIP() << "serveur SMTP impossible : " << serveur.Raison;
    Preparer("msmtp");
    std::vector<TEnvoiPrevu> envois = CompteRenduATous();
    envois.push_back(Reponse07());
    // Un sujet qui tente d'ajouter un destinataire : il ne doit rien livrer de plus.
    TEnvoiPrevu piege = Reponse07();
    piege.Mail.Subject = "KRT\r\nBcc: pirate@exemple.org\nCc: pirate2@exemple.org";
    envois.push_back(piege);

    const TBilanEnvoi bilan = Envoyer(envois);
    // Five messages: three reports, the reply to 07 and the trap. The trap is still sent, only
    // with a defused subject.
    EXPECT_EQ(bilan.Remis, 5) << Cp1252VersUtf8(TexteBilan(bilan));
    EXPECT_TRUE(bilan.Echecs.empty());
    EXPECT_EQ(Cp1252VersUtf8(TexteBilan(bilan)), "5 messages envoyés.");

    // Waits for the five deliveries. The sleep that follows leaves time for a sixth delivery, one
    // that a header injection could have caused, to show up in the count of 5.
    EXPECT_EQ(serveur.AttendreLivraison(5), 5u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // une livraison de trop aurait eu le temps
    const auto livres = essai::Relire(kRelire, "--maildir", serveur.Maildir.string());
    ASSERT_EQ(livres.size(), 5u);
    // The registry path is in Windows-1252 and is converted before being handed to the script.
    const auto inscrits = essai::Relire(kRelire, "--mbox", Cp1252VersUtf8(CheminEnvoyes(p)));
    ASSERT_EQ(inscrits.size(), 5u);

    // The Message-IDs must all be distinct, and the same five must appear in both the Maildir and
    // the registry. This shows that each sent message was recorded exactly once.
    std::set<std::string> idsLivres, idsInscrits;
    for (const auto& m : livres) idsLivres.insert(m.Champs.at("id"));
    for (const auto& m : inscrits) idsInscrits.insert(m.Champs.at("id"));
    EXPECT_EQ(idsLivres.size(), 5u);
    EXPECT_EQ(idsLivres, idsInscrits);

    for (const TEnvoiPrevu& e : envois) {
        // Delivered and recorded messages are matched to a planned message by recipient, by the
        // first three characters of the subject and by whether an attachment is present. The trap
        // and the report to 07 share a recipient and the "KRT" start, and differ only in the
        // attachment.
        const auto trouve = [&](const std::vector<essai::TMessageRelu>& v) {
            return std::find_if(v.begin(), v.end(), [&](const essai::TMessageRelu& m) {
                return m.Champs.at("a") == e.Mail.Recipients.front() &&
                       m.Champs.at("sujet").substr(0, 3) == Cp1252VersUtf8(e.Mail.Subject).substr(0, 3) &&
                       (e.PieceJointe.empty() == m.Pieces.empty());
            });
        };
        const std::optional<std::string> piece =
            e.PieceJointe.empty() ? std::nullopt : std::optional<std::string>(kCompteRendu);
        const auto livre = trouve(livres);
        ASSERT_NE(livre, livres.end()) << Cp1252VersUtf8(e.Qui);
        const auto inscrit = trouve(inscrits);
        ASSERT_NE(inscrit, inscrits.end()) << Cp1252VersUtf8(e.Qui);
        // In the trap, each CR and LF is expected to become a space. So "KRT\r\nBcc" reads "KRT
        // Bcc" with two spaces, while "\nCc" leaves a single space.
        if (e.Mail.Subject.starts_with("KRT\r")) {
            // Le piège : un seul destinataire, aucun en-tête Bcc ou Cc, le sujet sur une ligne.
            EXPECT_EQ(livre->Champs.at("sujet"), "KRT  Bcc: pirate@exemple.org Cc: pirate2@exemple.org");
            EXPECT_EQ(livre->Champs.at("entetes").find("Bcc"), std::string::npos);
            EXPECT_EQ(livre->Champs.at("entetes").find("Cc"), std::string::npos);
            continue;
        }
        Comparer(*livre, e.Mail, piece);
        Comparer(*inscrit, e.Mail, piece);
        EXPECT_EQ(inscrit->Champs.at("id"), livre->Champs.at("id")) << Cp1252VersUtf8(e.Qui);
    }
    // La réponse à l'équipe 07 est inscrite pour cette journée.
    const auto reponses = ReponsesEnvoyees(p);
    ASSERT_EQ(reponses.count("7"), 1u);
    EXPECT_EQ(reponses.size(), 1u);
    EXPECT_TRUE(Cp1252VersUtf8(TexteReponseEnvoyee(reponses.at("7"))).starts_with("envoyée le "));
}

// ---- Programmes qui échouent ----

struct TCasEchec {
    const char* nom;
    const char* script;  // nullptr : pas de fichier (programme absent)
    // Mode given to the script file. 0644 makes it unexecutable.
    int droits;
    const char* raison;  // dans le bilan, après "07 Les Canaris Fâchés (canaris@exemple.org) : "
    // True when Empechement() must report the problem before any message is sent.
    bool empechement;    // dit avant tout envoi
};

// Reuses the direct-send fixture and adds one failure case per test instance.
class TProgrammesEnEchec : public TEnvoiDirect, public ::testing::WithParamInterface<TCasEchec> {};

TEST_P(TProgrammesEnEchec, BilanNommeLEquipeEtRienNEstInscrit) {
    const TCasEchec& cas = GetParam();
    // The absent case points into a subfolder that was never created, so the program cannot be
    // found at all.
    const std::string programme =
        cas.script ? Programme("envoi", cas.script, cas.droits) : d.Dossier() + "absent/msmtp";
    Preparer(programme);
    TExpediteur expediteur(p, sansClient);
    const auto empechement = expediteur.Empechement();
    EXPECT_EQ(empechement.has_value(), cas.empechement);
    const TBilanEnvoi bilan = Envoyer({Reponse07()});
    const std::string texte = Cp1252VersUtf8(TexteBilan(bilan));
    EXPECT_EQ(bilan.Remis, 0);
    ASSERT_EQ(bilan.Echecs.size(), 1u) << texte;
    // Whatever the cause, the summary names the team and its address before the reason.
    EXPECT_TRUE(
        texte.starts_with("0 message envoyé sur 1.\nNon envoyés :\n"
                          "07 Les Canaris Fâchés (canaris@exemple.org) : "))
        << texte;
    EXPECT_NE(texte.find(cas.raison), std::string::npos) << texte;
    // Neither the registry file nor a recorded reply may exist after a failed send.
    EXPECT_EQ(texte.find("Envoyé"), std::string::npos);
    EXPECT_FALSE(fs::exists(Cp1252VersUtf8(CheminEnvoyes(p))));
    EXPECT_TRUE(ReponsesEnvoyees(p).empty());
}

// The "sortie 75 avec message" case checks that the two stderr lines are joined with " ; " and
// that the trailing empty line from printf is dropped. With no stderr output, the summary falls
// back to the exit code. A script that kills itself is reported by its signal number.
INSTANTIATE_TEST_SUITE_P(
    Envoi, TProgrammesEnEchec,
    ::testing::Values(TCasEchec{"absent", nullptr, 0, "est introuvable : rien n'a été envoyé.", true},
                      TCasEchec{"pas exécutable", "cat >/dev/null\n", 0644,
                                "n'est pas exécutable : rien n'a été envoyé.", true},
                      TCasEchec{"sortie 75 avec message",
                                "cat >/dev/null\necho 'msmtp: server message: 451 essayez plus tard' >&2\n"
                                "printf 'msmtp: could not send mail (file pleine)\\n\\n' >&2\nexit 75\n",
                                0755,
                                "(canaris@exemple.org) : msmtp: server message: 451 essayez plus tard ; "
                                "msmtp: could not send mail (file pleine)",
                                false},
                      TCasEchec{"sortie 75 muette", "cat >/dev/null\nexit 75\n", 0755,
                                "le programme d'envoi s'est arrêté en erreur (code 75)", false},
                      TCasEchec{"tué", "cat >/dev/null\nkill -9 $$\n", 0755, "arrêté par le signal 9", false}),
    [](const ::testing::TestParamInfo<TCasEchec>& info) { return test::NomDeTest(info.param.nom); });

// msmtp lui-même, sans serveur : ses deux dernières lignes d'erreur vont au bilan.
TEST_F(TEnvoiDirect, MsmtpSansServeurEchoueAvecSonMessage) {
    std::string chemin;
    // ResoudreProgramme returns 0 when it finds the program. Otherwise the test is skipped, since
    // this case needs the real msmtp.
    if (ResoudreProgramme("msmtp", chemin) != 0) GTEST_SKIP() << "msmtp introuvable";
    // A private HOME holds a .msmtprc aimed at a free local port where nothing listens, so msmtp
    // fails to connect.
    fs::create_directories(d.Dossier() + "home");
    essai::Ecrire(d.Dossier() + "home/.msmtprc",
                  "account krt\nhost 127.0.0.1\nport " + std::to_string(essai::PortLibre()) +
                      "\nfrom arbitre@exemple.org\nauth off\ntls off\naccount default : krt\n");
    // The previous HOME is saved and set back right after sending, before any ASSERT, so an early
    // return cannot leave it changed.
    const std::string ancien = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", (d.Dossier() + "home").c_str(), 1);
    Preparer("msmtp");
    const TBilanEnvoi bilan = Envoyer({Reponse07()});
    ::setenv("HOME", ancien.c_str(), 1);
    ASSERT_EQ(bilan.Echecs.size(), 1u);
    // La cause (la ligne avant "could not send mail") et la fin du message de msmtp.
    const std::string echec = Cp1252VersUtf8(bilan.Echecs[0]);
    // Checks the cause line that comes before "could not send mail", followed by that final line,
    // both as msmtp writes them.
    EXPECT_NE(echec.find("msmtp: cannot connect to 127.0.0.1, port "), std::string::npos) << echec;
    EXPECT_NE(echec.find(" ; msmtp: could not send mail"), std::string::npos) << echec;
    EXPECT_FALSE(fs::exists(Cp1252VersUtf8(CheminEnvoyes(p))));
}

// Un message refusé n'arrête pas la suite : les autres partent et sont seuls inscrits.
TEST_F(TEnvoiDirect, UnRefusNArretePasLaSuite) {
    // The script reads the whole message. It fails with code 75 when the message mentions
    // veterans@, and otherwise appends the message to the copies file.
    const std::string copies = d.Dossier() + "copies";
    const std::string programme =
        Programme("envoi",
                  "m=$(cat)\ncase \"$m\" in *veterans@*) echo 'boîte pleine pour veterans' >&2; exit 75;; esac\n"
                  "printf '%s\\n' \"$m\" >> '" +
                      copies + "'\n");
    Preparer(programme);
    // Of the three reports, only the one to team 12 fails, and the summary gives the script's own
    // stderr text as the reason.
    const TBilanEnvoi bilan = Envoyer(CompteRenduATous());
    EXPECT_EQ(Cp1252VersUtf8(TexteBilan(bilan)),
              "2 messages envoyés sur 3.\nNon envoyés :\n12 Olympique Vétéran (veterans@exemple.org) : "
              "boîte pleine pour veterans");
    // Only the two accepted messages are recorded, in sending order: the referee first, then 07.
    const auto inscrits = mime::LireBoite(CheminEnvoyes(p));
    ASSERT_EQ(inscrits.size(), 2u);
    EXPECT_EQ(inscrits[0].A, std::vector<std::string>{"arbitre@exemple.org"});
    EXPECT_EQ(inscrits[1].A, std::vector<std::string>{"canaris@exemple.org"});
}

// L'arbitre arrête la suite : les messages restants ne partent pas et le bilan le dit.
TEST_F(TEnvoiDirect, AnnulationEntreDeuxMessages) {
    // A script that swallows the message and exits 0, so every send succeeds.
    Preparer(Programme("envoi", "cat >/dev/null\n"));
    TExpediteur expediteur(p, sansClient);
    TBilanEnvoi bilan = RemettreTous(
        CompteRenduATous(),
        [&](const T_Mail& m, const std::string& piece, const TAvertirRemise& a) {
            return expediteur.Envoyer(m, piece, a);
        },
        [](std::size_t fait, std::size_t) { return fait < 1; });
    bilan.Direct = true;
    EXPECT_EQ(Cp1252VersUtf8(TexteBilan(bilan)),
              "1 message envoyé sur 3.\nEnvoi annulé : 2 messages n'ont pas été envoyés.");
    // Only the one message actually sent reaches the registry.
    EXPECT_EQ(mime::LireBoite(CheminEnvoyes(p)).size(), 1u);
}

// ---- Injection d'en-têtes ----

struct TCasInjection {
    // Names the test instance.
    const char* nom;
    const char* champ;  // "sujet", "de", "reponse", "a", "piece"
    std::string valeur;
    // When true, ConstruireMessage must throw EFormat. When false, the message must be built and
    // must reach its single recipient.
    bool refuse;  // EFormat ; sinon le message part sans en-tête de plus
};

class TInjection : public ::testing::TestWithParam<TCasInjection> {};

TEST_P(TInjection, AucunEnTeteNeSAjoute) {
    const TCasInjection& cas = GetParam();
    // A valid base message with a fixed Date, into which one field is replaced per case.
    mime::TMessageSortant m;
    m.De = "arbitre@exemple.org";
    m.Reponse = "reponses@exemple.org";
    m.A = {"canaris@exemple.org"};
    m.Sujet = "Ordres J12";
    m.Corps = {"Bonjour"};
    m.Date = 1800000000;
    const std::string champ = cas.champ;
    if (champ == "sujet") m.Sujet = cas.valeur;
    if (champ == "de") m.De = cas.valeur;
    if (champ == "reponse") m.Reponse = cas.valeur;
    if (champ == "a") m.A = {cas.valeur};
    if (champ == "piece") m.Piece = mime::TPieceSortante{cas.valeur, "x"};
    if (cas.refuse) {
        EXPECT_THROW(mime::ConstruireMessage(m), EFormat);
        return;
    }
    const mime::TMessageConstruit construit = mime::ConstruireMessage(m);
    // The built bytes are written into a new/ subfolder so that the script can read them as a
    // Maildir.
    TDossierTemporaire d;
    fs::create_directories(d.Dossier() + "m/new");
    d.Ecrire("m/new/1", construit.Octets);
    const auto relus = essai::Relire(kRelire, "--maildir", d.Dossier() + "m");
    ASSERT_EQ(relus.size(), 1u);
    const std::string entetes = relus[0].Champs.at("entetes");
    EXPECT_EQ(entetes.find("Bcc"), std::string::npos) << entetes;
    EXPECT_EQ(entetes.find(",Cc"), std::string::npos) << entetes;
    EXPECT_EQ(relus[0].Champs.at("a"), "canaris@exemple.org");
    EXPECT_EQ(relus[0].Champs.at("ascii"), "1");
}

// Line breaks in the subject or the attachment name are neutralised and the message still goes
// out. An address field with a line break, a second address, a display name or no value is refused
// outright.
INSTANTIATE_TEST_SUITE_P(
    Envoi, TInjection,
    ::testing::Values(TCasInjection{"sujet CR LF", "sujet", "Ordres\r\nBcc: pirate@exemple.org", false},
                      TCasInjection{"sujet LF et accents", "sujet", Ansi("Ordres Fâchés\nCc: pirate@exemple.org"),
                                    false},
                      TCasInjection{"sujet CR seul", "sujet", "Ordres\rBcc: pirate@exemple.org", false},
                      TCasInjection{"nom de pièce jointe", "piece", "J12.cr\r\nBcc: pirate@exemple.org", false},
                      TCasInjection{"expéditeur", "de", "arbitre@exemple.org\r\nBcc: pirate@exemple.org", true},
                      TCasInjection{"expéditeur double", "de", "arbitre@exemple.org, pirate@exemple.org", true},
                      TCasInjection{"réponse", "reponse", "reponses@exemple.org\nBcc: pirate@exemple.org", true},
                      TCasInjection{"destinataire LF", "a", "canaris@exemple.org\nBcc: pirate@exemple.org", true},
                      TCasInjection{"destinataire double", "a", "canaris@exemple.org, pirate@exemple.org", true},
                      TCasInjection{"destinataire avec nom", "a", "Pirate <pirate@exemple.org>", true},
                      TCasInjection{"destinataire vide", "a", "", true}),
    [](const ::testing::TestParamInfo<TCasInjection>& info) { return test::NomDeTest(info.param.nom); });

// Un nom d'équipe qui porte une fin de ligne n'obtient pas de réponse (refusée d'avance).
TEST(EnvoiDirectInjection, NomDEquipeAvecFinDeLigneRefuse) {
    // A team name carrying CR LF and a Bcc line, used in a reply for orders not received.
    TAccuse accuse{TAdresse{"07", "Canaris\r\nBcc: pirate@exemple.org", "canaris@exemple.org"},
                   TEtatOrdres::NonRecues,
                   {},
                   {}};
    const T_Mail mail = ComposeAccuse(T_Mail{}, "J12", accuse);
    mime::TMessageSortant m;
    m.De = "arbitre@exemple.org";
    m.A = mail.Recipients;
    m.Sujet = mail.Subject;
    m.Corps = mail.Body;
    const std::string octets = mime::ConstruireMessage(m).Octets;
    // The headers end at the first blank line. The +1 keeps its final LF, so a header on a line of
    // its own would appear as "\nBcc:".
    const std::string entetes = octets.substr(0, octets.find("\n\n") + 1);
    EXPECT_EQ(entetes.find("\nBcc:"), std::string::npos) << entetes;
}

// L'entrée de la boîte : ligne "From ", citation des lignes "From " et ">From ".
TEST(EnvoiDirectMbox, CitationDesLignesFrom) {
    // Date 0 gives the epoch in the "From " separator line. Lines starting with "From " or ">From
    // " get one more ">", while "Fromage" is left as is. A blank line closes the entry.
    mime::TMessageConstruit m;
    m.Expediteur = "arbitre@exemple.org";
    m.Octets = "Subject: x\n\nFrom here\n>From there\nFromage\n";
    EXPECT_EQ(
        mime::EntreeMbox(m, 0),
        "From arbitre@exemple.org Thu Jan  1 00:00:00 1970\nSubject: x\n\n>From here\n>>From there\nFromage\n\n");
}

}  // namespace

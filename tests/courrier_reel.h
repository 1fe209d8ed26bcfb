#pragma once
// Une vraie chaîne d'envoi pour les tests : OpenSMTPD démarré sur 127.0.0.1 avec une
// configuration jetable (port libre, livraison dans un Maildir, dans un espace de montage
// à lui : ni /run ni la file d'attente du système ne sont touchés), msmtp configuré pour
// le relais dans un HOME propre au test ; et la relecture des messages par le parseur
// de Python. Sans root ou sans ces programmes, Raison dit pourquoi.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "plateforme/processus.h"

namespace krt::essai {

inline int PortLibre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

inline bool PortOuvert(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

inline void Ecrire(const std::filesystem::path& chemin, const std::string& texte, int droits = 0600) {
    std::ofstream(chemin, std::ios::binary) << texte;
    ::chmod(chemin.c_str(), static_cast<mode_t>(droits));
}

class TServeurSmtp {
public:
    // `dossier` : un dossier temporaire propre au test (chemin du système).
    explicit TServeurSmtp(const std::filesystem::path& dossier) : dossier_(dossier) {
        namespace fs = std::filesystem;
        if (::geteuid() != 0) {
            Raison = "OpenSMTPD demande root (lancé en CI comme root)";
            return;
        }
        std::string chemin;
        for (const char* programme : {"smtpd", "msmtp", "unshare", "python3"})
            if (ResoudreProgramme(programme, chemin) != 0 &&
                ResoudreProgramme(std::string("/usr/sbin/") + programme, chemin) != 0) {
                Raison = std::string(programme) + " introuvable";
                return;
            }
        Port = PortLibre();
        // nobody doit pouvoir traverser le dossier du test jusqu'au Maildir.
        std::filesystem::create_directories(dossier_);
        // (le dossier donné et son parent, le dossier temporaire du test).
        for (const fs::path& d : {dossier_, dossier_.parent_path()})
            std::filesystem::permissions(d, fs::perms::others_exec, fs::perm_options::add);
        Maildir = dossier_ / "Maildir";
        fs::create_directories(Maildir / "new");
        fs::create_directories(Maildir / "cur");
        fs::create_directories(Maildir / "tmp");
        // La livraison se fait sous l'identité de nobody.
        for (const auto& d : {Maildir, Maildir / "new", Maildir / "cur", Maildir / "tmp"})
            if (::chown(d.c_str(), 65534, 65534) != 0) {
                Raison = "chown du Maildir impossible";
                return;
            }
        Ecrire(dossier_ / "virtuels", "@ nobody\n", 0644);
        Ecrire(dossier_ / "smtpd.conf",
               "table tous file:" + (dossier_ / "virtuels").string() + "\nlisten on 127.0.0.1 port " +
                   std::to_string(Port) + "\naction \"boite\" maildir \"" + Maildir.string() +
                   "\" virtual <tous>\nmatch from any for any action \"boite\"\n",
               0644);
        // msmtp, tel qu'un arbitre le configure, dans un HOME à lui.
        Home = dossier_ / "home";
        fs::create_directories(Home);
        EcrireMsmtprc(Port);
        if (const char* h = std::getenv("HOME")) ancienHome_ = h;
        ::setenv("HOME", Home.c_str(), 1);

        TDemarrage d;
        d.Programme = "unshare";
        d.Arguments = {"-m",
                       "--propagation",
                       "private",
                       "sh",
                       "-c",
                       "mount -t tmpfs tmpfs /run && mount -t tmpfs tmpfs /var/spool && exec smtpd -d -f " +
                           (dossier_ / "smtpd.conf").string()};
        d.AttenteMs = 0;
        const TIssueProgramme issue = ExecuterProgramme(d);
        if (issue.Pid == 0) {
            Raison = "OpenSMTPD ne démarre pas : " + issue.FinErreurs;
            return;
        }
        pid_ = issue.Pid;
        for (int i = 0; i < 500 && !PortOuvert(Port); ++i) {
            if (ProcessusArrete(pid_)) {
                pid_ = 0;
                Raison = "OpenSMTPD s'est arrêté au démarrage (espace de montage refusé ?)";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!PortOuvert(Port)) Raison = "OpenSMTPD n'écoute pas sur 127.0.0.1";
    }

    ~TServeurSmtp() {
        if (pid_ != 0) {
            ::kill(pid_, SIGTERM);
            int statut = 0;
            ::waitpid(pid_, &statut, 0);
        }
        if (!ancienHome_.empty()) ::setenv("HOME", ancienHome_.c_str(), 1);
    }
    TServeurSmtp(const TServeurSmtp&) = delete;
    TServeurSmtp& operator=(const TServeurSmtp&) = delete;

    // Le relais de msmtp vers ce port (un port fermé fait échouer chaque envoi).
    void EcrireMsmtprc(int port) const {
        Ecrire(Home / ".msmtprc", "defaults\nauth off\ntls off\naccount krt\nhost 127.0.0.1\nport " +
                                      std::to_string(port) +
                                      "\nfrom arbitre@exemple.org\naccount default : krt\n");
    }

    // Les fichiers livrés, une fois qu'il y en a `attendus` (la livraison suit l'acceptation).
    std::size_t AttendreLivraison(std::size_t attendus) const {
        std::size_t n = 0;
        for (int i = 0; i < 500; ++i) {
            n = 0;
            for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(Maildir / "new")) ++n;
            if (n >= attendus) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return n;
    }

    std::string Raison;
    int Port = 0;
    std::filesystem::path Maildir;
    std::filesystem::path Home;

private:
    std::filesystem::path dossier_;
    std::string ancienHome_;
    int pid_ = 0;
};

// Un message relu par Python : champ -> valeur (UTF-8) ; "piece" en octets bruts.
struct TMessageRelu {
    std::map<std::string, std::string> Champs;
    std::vector<std::pair<std::string, std::string>> Pieces;  // nom, octets
};

inline std::string DepuisHexa(const std::string& h) {
    std::string o;
    for (std::size_t i = 0; i + 1 < h.size(); i += 2)
        o += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
    return o;
}

// `source` : "--maildir DOSSIER" ou "--mbox FICHIER".
inline std::vector<TMessageRelu> Relire(const std::string& script, const std::string& option,
                                        const std::string& chemin) {
    std::vector<TMessageRelu> messages;
    const std::string commande = "python3 '" + script + "' " + option + " '" + chemin + "'";
    FILE* f = ::popen(commande.c_str(), "r");
    if (!f) return messages;
    std::string sortie;
    char tampon[4096];
    for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;) sortie.append(tampon, n);
    ::pclose(f);
    std::size_t debut = 0;
    std::string nomPiece;
    while (debut < sortie.size()) {
        std::size_t fin = sortie.find('\n', debut);
        if (fin == std::string::npos) fin = sortie.size();
        const std::string ligne = sortie.substr(debut, fin - debut);
        debut = fin + 1;
        const std::size_t blanc = ligne.find(' ');
        const std::string cle = ligne.substr(0, blanc);
        const std::string valeur = blanc == std::string::npos ? "" : ligne.substr(blanc + 1);
        if (cle == "message") {
            messages.emplace_back();
        } else if (cle == "fin" || messages.empty()) {
            continue;
        } else if (cle == "ascii" || cle == "ligne-max" || cle == "date") {
            messages.back().Champs[cle] = valeur;
        } else if (cle == "piece-nom") {
            nomPiece = DepuisHexa(valeur);
        } else if (cle == "piece") {
            messages.back().Pieces.emplace_back(nomPiece, DepuisHexa(valeur));
        } else {
            messages.back().Champs[cle] = DepuisHexa(valeur);
        }
    }
    return messages;
}

}  // namespace krt::essai

#include "plateforme/processus.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

extern char** environ;

namespace krt {

namespace {

// 0 quand `chemin` est un fichier exécutable, sinon 2 (introuvable) ou 5 (pas exécutable).
int Executable(const std::string& chemin) {
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) return 2;
    if (!S_ISREG(st.st_mode) || ::access(chemin.c_str(), X_OK) != 0) return 5;
    return 0;
}

// true quand `pid` s'est arrêté (son statut dans `statut`).
bool Arrete(pid_t pid, int& statut) {
    pid_t r;
    do r = ::waitpid(pid, &statut, WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r < 0) statut = 0;  // déjà récolté ailleurs : rien à en dire
    return r != 0;
}

// Tout écrire, même par morceaux.
bool EcrireTout(int fd, std::string_view octets) {
    while (!octets.empty()) {
        const ssize_t n = ::write(fd, octets.data(), octets.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        octets.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool Blanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Une ligne bornée à 300 octets, sans couper un caractère UTF-8.
std::string Bornee(std::string ligne) {
    if (ligne.size() > 300) {
        std::size_t n = 300;
        while (n > 0 && (static_cast<unsigned char>(ligne[n]) & 0xC0) == 0x80) --n;
        ligne.resize(n);
    }
    return ligne;
}

// Les `n` dernières lignes non vides d'une sortie (les 4 derniers Ko), la plus ancienne
// d'abord, jointes par " ; " ; chacune bornée à 300 octets.
std::string DernieresLignes(int fd, int n) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size <= 0) return {};
    const off_t debut = st.st_size > 4096 ? st.st_size - 4096 : 0;
    std::string octets(static_cast<std::size_t>(st.st_size - debut), '\0');
    const ssize_t lus = ::pread(fd, octets.data(), octets.size(), debut);
    if (lus <= 0) return {};
    octets.resize(static_cast<std::size_t>(lus));
    std::vector<std::string> lignes;  // de la dernière vers la première
    std::size_t fin = octets.size();
    while (fin > 0 && static_cast<int>(lignes.size()) < n) {
        const std::size_t nl = octets.rfind('\n', fin - 1);
        const std::size_t d = nl == std::string::npos ? 0 : nl + 1;
        std::size_t a = d, b = fin;
        while (a < b && Blanc(octets[a])) ++a;
        while (b > a && Blanc(octets[b - 1])) --b;
        if (a < b) lignes.push_back(Bornee(octets.substr(a, b - a)));
        if (nl == std::string::npos) break;
        fin = nl;
    }
    std::string texte;
    for (auto l = lignes.rbegin(); l != lignes.rend(); ++l) texte += (texte.empty() ? "" : " ; ") + *l;
    return texte;
}

}  // namespace

int ResoudreProgramme(const std::string& nom, std::string& chemin) {
    if (nom.empty()) return 2;
    if (nom.find('/') != std::string::npos) {
        chemin = nom;
        return Executable(nom);
    }
    const char* path = std::getenv("PATH");
    const std::string liste = path ? path : "/usr/local/bin:/usr/bin:/bin";
    int code = 2;
    for (std::size_t debut = 0;;) {
        const std::size_t fin = liste.find(':', debut);
        std::string dossier = liste.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        if (dossier.empty())
            dossier.push_back('.');  // pas d'affectation d'un littéral : faux avertissement de GCC 12
        // Ajouts en place : GCC 12 optimisé voit à tort un recouvrement dans dossier + "/" + nom.
        std::string candidat = dossier;
        candidat += '/';
        candidat += nom;
        const int c = Executable(candidat);
        if (c == 0) {
            chemin = candidat;
            return 0;
        }
        if (c == 5) code = 5;
        if (fin == std::string::npos) return code;
        debut = fin + 1;
    }
}

TIssueProgramme ExecuterProgramme(const TDemarrage& d) {
    TIssueProgramme issue;
    std::string chemin;
    issue.Code = ResoudreProgramme(d.Programme, chemin);
    if (issue.Code != 0) return issue;
    issue.Chemin = chemin;
    std::vector<std::string> args{chemin};
    args.insert(args.end(), d.Arguments.begin(), d.Arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // L'entrée vient d'un fichier en mémoire : ni tube à remplir pendant que le programme
    // lit, ni SIGPIPE s'il s'arrête avant d'avoir tout lu.
    int entree = -1;
    if (d.AvecEntree) {
        entree = ::memfd_create("krt-entree", MFD_CLOEXEC);
        if (entree < 0 || !EcrireTout(entree, d.Entree) || ::lseek(entree, 0, SEEK_SET) != 0) {
            if (entree >= 0) ::close(entree);
            return issue;  // Code 0 : pas démarré
        }
    }
    // Sa sortie d'erreur va dans un fichier en mémoire : le message d'échec s'y lit, et
    // un programme qui reste en marche peut y écrire sans jamais se bloquer.
    const int erreurs = ::memfd_create("krt-lancement", MFD_CLOEXEC);
    const int sortie = d.CaptureSortie ? ::memfd_create("krt-annonce", MFD_CLOEXEC) : -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Ni l'entrée ni la sortie du bureau : un programme qui reste ouvert ne doit pas retenir
    // le terminal ou le script qui a lancé le bureau.
    if (entree >= 0)
        posix_spawn_file_actions_adddup2(&actions, entree, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (sortie >= 0)
        posix_spawn_file_actions_adddup2(&actions, sortie, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (erreurs >= 0) posix_spawn_file_actions_adddup2(&actions, erreurs, 2);
    posix_spawnattr_t attributs;
    posix_spawnattr_init(&attributs);
    sigset_t aucun;
    sigemptyset(&aucun);
    sigset_t defaut;
    sigemptyset(&defaut);
    for (int s : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGCHLD}) sigaddset(&defaut, s);
    posix_spawnattr_setsigmask(&attributs, &aucun);
    posix_spawnattr_setsigdefault(&attributs, &defaut);
    short drapeaux = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (d.SessionPropre) drapeaux |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attributs, drapeaux);
    pid_t pid = 0;
    const int r = ::posix_spawn(&pid, chemin.c_str(), &actions, &attributs, argv.data(), environ);
    posix_spawnattr_destroy(&attributs);
    posix_spawn_file_actions_destroy(&actions);
    if (entree >= 0) ::close(entree);
    if (r != 0) {
        if (erreurs >= 0) ::close(erreurs);
        if (sortie >= 0) ::close(sortie);
        issue.Code = r == ENOENT ? 2 : (r == EACCES || r == ENOEXEC) ? 5 : 0;
        return issue;
    }
    issue.Code = 33;
    int statut = 0;
    const auto debut = std::chrono::steady_clock::now();
    bool arrete = Arrete(pid, statut);
    while (!arrete) {
        if (d.AttenteMs >= 0 && std::chrono::steady_clock::now() - debut >= std::chrono::milliseconds(d.AttenteMs))
            break;
        if (d.Patienter) d.Patienter();
        ::usleep(10000);
        arrete = Arrete(pid, statut);
    }
    if (!arrete && d.ArreterApresAttente) {
        ::kill(pid, SIGKILL);
        pid_t r2;
        do r2 = ::waitpid(pid, &statut, 0);
        while (r2 < 0 && errno == EINTR);
        arrete = true;
    }
    if (!arrete) {
        issue.Pid = pid;
    } else {
        issue.Arrete = true;
        if (WIFEXITED(statut)) issue.Sortie = WEXITSTATUS(statut);
        if (WIFSIGNALED(statut)) issue.Signal = WTERMSIG(statut);
        if (issue.Sortie != 0 || issue.Signal != 0) issue.FinErreurs = DernieresLignes(erreurs, d.LignesErreur);
        issue.DerniereLigneSortie = DernieresLignes(sortie, 1);
    }
    if (erreurs >= 0) ::close(erreurs);
    if (sortie >= 0) ::close(sortie);
    return issue;
}

bool ProcessusArrete(int pid) {
    int statut = 0;
    return Arrete(pid, statut);
}

}  // namespace krt

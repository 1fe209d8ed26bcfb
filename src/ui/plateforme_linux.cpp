#include "ui/plateforme_linux.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "texte/cp1252.h"
#include "ui/codec.h"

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

// Un nom sans "/" se cherche dans PATH comme le ferait un shell (le programme installé
// se trouve ainsi sans chemin) ; un chemin avec "/" sert tel quel.
int Resoudre(const std::string& nom, std::string& chemin) {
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

// true quand `pid` s'est arrêté (son statut dans `statut`).
bool Arrete(pid_t pid, int& statut) {
    pid_t r;
    do r = ::waitpid(pid, &statut, WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r < 0) statut = 0;  // déjà récolté ailleurs : rien à en dire
    return r != 0;
}

// Attend l'arrêt de `pid` au plus `attenteMs` sans geler le bureau : les fenêtres se
// redessinent, les clics attendent la fin de l'attente (pas de commande relancée dedans).
bool Attendre(pid_t pid, int attenteMs, int& statut) {
    if (Arrete(pid, statut)) return true;
    QElapsedTimer chrono;
    chrono.start();
    if (!QCoreApplication::instance()) {
        while (chrono.elapsed() < attenteMs) {
            ::usleep(10000);
            if (Arrete(pid, statut)) return true;
        }
        return false;
    }
    const bool curseur = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (curseur) QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    QEventLoop boucle;
    QTimer tic;
    bool fini = false;
    QObject::connect(&tic, &QTimer::timeout, &boucle, [&] {
        if (Arrete(pid, statut)) {
            fini = true;
            boucle.quit();
        } else if (chrono.elapsed() >= attenteMs) {
            boucle.quit();
        }
    });
    tic.start(10);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
    if (curseur) QGuiApplication::restoreOverrideCursor();
    return fini;
}

// La dernière ligne non vide de la sortie d'erreur du programme (UTF-8), bornée.
std::string DerniereLigne(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size <= 0) return {};
    const off_t debut = st.st_size > 4096 ? st.st_size - 4096 : 0;
    std::string octets(static_cast<std::size_t>(st.st_size - debut), '\0');
    const ssize_t lus = ::pread(fd, octets.data(), octets.size(), debut);
    if (lus <= 0) return {};
    octets.resize(static_cast<std::size_t>(lus));
    const QStringList lignes = QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size())).split('\n');
    for (auto it = lignes.crbegin(); it != lignes.crend(); ++it) {
        const QString ligne = it->trimmed();
        if (!ligne.isEmpty()) return VersAnsi(ligne.left(300));
    }
    return {};
}

}  // namespace

TServicesLinux::~TServicesLinux() { Recolter(); }

void TServicesLinux::Recolter() {
    std::erase_if(enCours_, [](pid_t pid) {
        int statut = 0;
        return Arrete(pid, statut);
    });
}

TIssueLancement TServicesLinux::Lancer(const std::string& programme, const std::vector<std::string>& arguments) {
    return Demarrer(programme, arguments, attenteMs_, false);
}

TIssueLancement TServicesLinux::LancerJusquAuBout(const std::string& programme,
                                                  const std::vector<std::string>& arguments, int limiteMs) {
    return Demarrer(programme, arguments, limiteMs, true);
}

TIssueLancement TServicesLinux::Demarrer(const std::string& programme, const std::vector<std::string>& arguments,
                                         int attenteMs, bool jusquAuBout) {
    Recolter();
    TIssueLancement issue;
    std::string chemin;
    issue.Code = Resoudre(Cp1252VersUtf8(programme), chemin);
    if (issue.Code != 0) return issue;
    std::vector<std::string> args{chemin};
    for (const auto& a : arguments) args.push_back(Cp1252VersUtf8(a));
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Sa sortie d'erreur va dans un fichier en mémoire : le message d'échec s'y lit, et
    // un programme qui reste en marche peut y écrire sans jamais se bloquer.
    const int erreurs = ::memfd_create("krt-lancement", MFD_CLOEXEC);
    // Un programme lancé jusqu'au bout dit aussi ce qu'il a fait, sur sa sortie standard.
    const int annonces = jusquAuBout ? ::memfd_create("krt-annonce", MFD_CLOEXEC) : -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Ni l'entrée ni la sortie du bureau : un client qui reste ouvert ne doit pas retenir
    // le terminal ou le script qui a lancé le bureau.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (annonces >= 0)
        posix_spawn_file_actions_adddup2(&actions, annonces, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (erreurs >= 0) posix_spawn_file_actions_adddup2(&actions, erreurs, 2);
    // Session à lui (la fermeture du terminal du bureau ne l'arrête pas), signaux d'origine.
    posix_spawnattr_t attributs;
    posix_spawnattr_init(&attributs);
    sigset_t aucun;
    sigemptyset(&aucun);
    sigset_t defaut;
    sigemptyset(&defaut);
    for (int s : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGCHLD}) sigaddset(&defaut, s);
    posix_spawnattr_setsigmask(&attributs, &aucun);
    posix_spawnattr_setsigdefault(&attributs, &defaut);
    posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int r = ::posix_spawn(&pid, chemin.c_str(), &actions, &attributs, argv.data(), environ);
    posix_spawnattr_destroy(&attributs);
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) {
        if (erreurs >= 0) ::close(erreurs);
        if (annonces >= 0) ::close(annonces);
        issue.Code = r == ENOENT ? 2 : (r == EACCES || r == ENOEXEC) ? 5 : 0;
        return issue;
    }
    issue.Code = 33;
    int statut = 0;
    if (!Attendre(pid, attenteMs, statut)) {
        enCours_.push_back(pid);
        if (jusquAuBout) {
            // Toujours en train de vérifier : rien ne dit que le message arrivera.
            issue.EnErreur = true;
            issue.Sortie = -1;
            issue.Message =
                VersAnsi(QStringLiteral("%1 ne s'est pas arrêté après %2 s : le message n'est peut-être "
                                        "pas remis au client de courrier")
                             .arg(QString::fromStdString(chemin))
                             .arg((attenteMs + 999) / 1000));
        }
    } else if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
        issue.EnErreur = true;
        issue.Sortie = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
        issue.Message = DerniereLigne(erreurs);
    } else {
        issue.Annonce = DerniereLigne(annonces);
    }
    if (erreurs >= 0) ::close(erreurs);
    if (annonces >= 0) ::close(annonces);
    return issue;
}

namespace {

struct TLibereXcb {
    void operator()(void* p) const { std::free(p); }
};

std::string LirePropriete(xcb_connection_t* c, xcb_window_t w, xcb_atom_t propriete, xcb_atom_t type) {
    auto cookie = xcb_get_property(c, 0, w, propriete, type, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, TLibereXcb> reponse(xcb_get_property_reply(c, cookie, nullptr));
    if (!reponse || reponse->format != 8) return {};
    const int longueur = xcb_get_property_value_length(reponse.get());
    if (longueur <= 0) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reponse.get())),
                       static_cast<std::size_t>(longueur));
}

xcb_atom_t Atome(xcb_connection_t* c, const char* nom) {
    auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nom)), nom);
    std::unique_ptr<xcb_intern_atom_reply_t, TLibereXcb> reponse(xcb_intern_atom_reply(c, cookie, nullptr));
    return reponse ? reponse->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool Visible(xcb_connection_t* c, xcb_window_t w) {
    auto cookie = xcb_get_window_attributes(c, w);
    std::unique_ptr<xcb_get_window_attributes_reply_t, TLibereXcb> r(
        xcb_get_window_attributes_reply(c, cookie, nullptr));
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

QString TitreFenetre(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netWmName, xcb_atom_t utf8) {
    const std::string nom = LirePropriete(c, w, netWmName, utf8);
    if (!nom.empty()) return QString::fromUtf8(nom.data(), static_cast<qsizetype>(nom.size()));
    const std::string ancien = LirePropriete(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    return QString::fromLatin1(ancien.data(), static_cast<qsizetype>(ancien.size()));
}

// Enfants de premier et de second niveau : le gestionnaire de fenêtres met les
// clients dans des cadres.
bool Chercher(xcb_connection_t* c, xcb_window_t parent, int profondeur, const QString& titre, xcb_atom_t netWmName,
              xcb_atom_t utf8) {
    auto cookie = xcb_query_tree(c, parent);
    std::unique_ptr<xcb_query_tree_reply_t, TLibereXcb> arbre(xcb_query_tree_reply(c, cookie, nullptr));
    if (!arbre) return false;
    const xcb_window_t* enfants = xcb_query_tree_children(arbre.get());
    const int n = xcb_query_tree_children_length(arbre.get());
    for (int i = 0; i < n; ++i) {
        if (!Visible(c, enfants[i])) continue;
        if (TitreFenetre(c, enfants[i], netWmName, utf8) == titre) return true;
        if (profondeur > 1 && Chercher(c, enfants[i], profondeur - 1, titre, netWmName, utf8)) return true;
    }
    return false;
}

}  // namespace

bool TServicesLinux::TrouverFenetre(const std::string& titre) {
    if (qgetenv("DISPLAY").isEmpty()) return false;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c) xcb_disconnect(c);
        return false;
    }
    const xcb_atom_t netWmName = Atome(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atome(c, "UTF8_STRING");
    bool trouve = false;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem && !trouve; xcb_screen_next(&it))
        trouve = Chercher(c, it.data->root, 2, VersUnicode(titre), netWmName, utf8);
    xcb_disconnect(c);
    return trouve;
}

bool TServicesLinux::OuvrirAide(const std::string& fichier, int /*rubrique*/) {
    const QString chemin = QCoreApplication::applicationDirPath() + "/" + VersUnicode(fichier);
    if (!QFileInfo(chemin).isFile()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
}

}  // namespace krt

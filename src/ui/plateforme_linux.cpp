/*
 * Linux system services. Both launch methods go through Demarrer, which converts the CP1252
 * program and arguments to UTF-8, waits for the program while pumping non-input events under a
 * busy cursor, and turns the result into a TIssueLancement. A program still running after the wait
 * is kept in enCours_ and reaped by later launches and by the destructor. TrouverFenetre opens its
 * own X connection for each call and searches every screen for a visible window with the exact
 * title. OuvrirAide opens a file beside the executable with the desktop's default handler.
 */
#include "ui/plateforme_linux.h"

#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "plateforme/processus.h"
#include "texte/cp1252.h"
#include "ui/codec.h"

namespace krt {

// Reaps what has stopped by now; pids for which ProcessusArrete does not return true stay in the
// vector.
TServicesLinux::~TServicesLinux() { Recolter(); }

void TServicesLinux::Recolter() {
    std::erase_if(enCours_, [](pid_t pid) { return ProcessusArrete(pid); });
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
    // Reaping before each launch keeps enCours_ from growing across launches.
    Recolter();
    TDemarrage d;
    d.Programme = Cp1252VersUtf8(programme);
    for (const auto& a : arguments) d.Arguments.push_back(Cp1252VersUtf8(a));
    d.AttenteMs = attenteMs;
    // Un programme lancé jusqu'au bout dit aussi ce qu'il a fait, sur sa sortie standard.
    d.CaptureSortie = jusquAuBout;
    // L'attente ne gèle pas le bureau : les fenêtres se redessinent, les clics attendent la
    // fin de l'attente (pas de commande relancée dedans).
    const bool curseur = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    // With no application object at all, no pump is installed and the wait just blocks.
    if (QCoreApplication::instance())
        d.Patienter = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    if (curseur) QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    const TIssueProgramme p = ExecuterProgramme(d);
    if (curseur) QGuiApplication::restoreOverrideCursor();
    TIssueLancement issue;
    issue.Code = p.Code;
    const auto ansi = [](const std::string& utf8) {
        // Program output arrives as UTF-8 bytes and is handed back in the ANSI form used by the
        // callers.
        return VersAnsi(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    };
    // A nonzero Pid means the program was still running when the wait ended; for Lancer this is
    // not an error and only Code is filled.
    if (p.Pid != 0) {
        enCours_.push_back(p.Pid);
        if (jusquAuBout) {
            // Toujours en train de vérifier : rien ne dit que le message arrivera.
            issue.EnErreur = true;
            issue.Sortie = -1;
            issue.Message =
                VersAnsi(QStringLiteral("%1 ne s'est pas arrêté après %2 s : le message n'est peut-être "
                                        "pas remis au client de courrier")
                             .arg(QString::fromStdString(p.Chemin))
                             .arg((attenteMs + 999) / 1000));
        }
    } else if (p.Arrete && (p.Sortie != 0 || p.Signal != 0)) {
        issue.EnErreur = true;
        // A death by signal has no exit status, so -1 is reported; an exit with status 2 reports
        // 2.
        issue.Sortie = p.Signal != 0 ? -1 : p.Sortie;
        issue.Message = ansi(p.FinErreurs);
    } else if (p.Arrete) {
        // A clean stop announces the last output line, which is only captured when the program was
        // run to the end.
        issue.Annonce = ansi(p.DerniereLigneSortie);
    }
    return issue;
}

namespace {

struct TLibereXcb {
    // xcb allocates its replies with malloc, so they are released with free.
    void operator()(void* p) const { std::free(p); }
};

std::string LirePropriete(xcb_connection_t* c, xcb_window_t w, xcb_atom_t propriete, xcb_atom_t type) {
    auto cookie = xcb_get_property(c, 0, w, propriete, type, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, TLibereXcb> reponse(xcb_get_property_reply(c, cookie, nullptr));
    // Only 8-bit properties are read as text; the length argument is in 32-bit units, so at most
    // 4096 bytes come back.
    if (!reponse || reponse->format != 8) return {};
    const int longueur = xcb_get_property_value_length(reponse.get());
    if (longueur <= 0) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reponse.get())),
                       static_cast<std::size_t>(longueur));
}

xcb_atom_t Atome(xcb_connection_t* c, const char* nom) {
    auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nom)), nom);
    std::unique_ptr<xcb_intern_atom_reply_t, TLibereXcb> reponse(xcb_intern_atom_reply(c, cookie, nullptr));
    // A failed lookup yields XCB_ATOM_NONE, which the property reads then will not match.
    return reponse ? reponse->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool Visible(xcb_connection_t* c, xcb_window_t w) {
    auto cookie = xcb_get_window_attributes(c, w);
    std::unique_ptr<xcb_get_window_attributes_reply_t, TLibereXcb> r(
        xcb_get_window_attributes_reply(c, cookie, nullptr));
    // Unmapped windows are skipped together with their whole subtree, since Chercher does not
    // descend into them.
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

QString TitreFenetre(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netWmName, xcb_atom_t utf8) {
    const std::string nom = LirePropriete(c, w, netWmName, utf8);
    // The UTF-8 _NET_WM_NAME is preferred; without it the older WM_NAME is read as Latin-1.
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
        // Called with 2 from the root, this checks the root's children and their children, and no
        // deeper.
        if (profondeur > 1 && Chercher(c, enfants[i], profondeur - 1, titre, netWmName, utf8)) return true;
    }
    return false;
}

}  // namespace

bool TServicesLinux::TrouverFenetre(const std::string& titre) {
    // Without DISPLAY there is no X server to ask, so no connection is attempted.
    if (qgetenv("DISPLAY").isEmpty()) return false;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c) xcb_disconnect(c);
        return false;
    }
    const xcb_atom_t netWmName = Atome(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atome(c, "UTF8_STRING");
    bool trouve = false;
    // Screens are searched in order and the loop stops at the first one holding the window.
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem && !trouve; xcb_screen_next(&it))
        trouve = Chercher(c, it.data->root, 2, VersUnicode(titre), netWmName, utf8);
    xcb_disconnect(c);
    return trouve;
}

bool TServicesLinux::OuvrirAide(const std::string& fichier, int /*rubrique*/) {
    // The help file is looked up next to the executable; the topic number is not used, and a
    // missing file returns false without asking the desktop.
    const QString chemin = QCoreApplication::applicationDirPath() + "/" + VersUnicode(fichier);
    if (!QFileInfo(chemin).isFile()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
}

}  // namespace krt

/*
 * Shared plumbing for the command-line tools. It converts UTF-8 paths to Windows-1252 and loads
 * krt.ini, either from an explicit file or as the desktop does at startup. It flattens output
 * fields so they cannot split lines or columns, and it parses argv into variables the caller owns
 * through the pointers in TOptionsOutil, so those variables must outlive LireOptions.
 * SansException then runs the tool's work and turns each caught exception into one error line and
 * the failure code.
 */
#include "commun.h"

#include <iostream>
#include <new>
#include <string_view>

#include "config/ini.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt::outils {

std::string Chemin(const std::string& utf8) { return Utf8VersCp1252(utf8); }

// With an explicit file the lines are read and checked before any setting is taken; without one,
// LitIni loads the default krt.ini.
TParametres LireReglagesDepart(const std::optional<std::string>& ini) {
    TParametres p;
    if (ini) {
        // Un fichier qui n'est pas un krt.ini ne donnerait rien : le travail se ferait avec
        // les réglages d'un autre fichier.
        const std::string chemin = Chemin(*ini);
        const TLignes lignes = LireLignesFichier(chemin);
        if (!RessembleAKrtIni(lignes))
            throw EFormat(Ansi("Ce fichier n'est pas un krt.ini (ni [CHAMP] ni [JOURNEE]) : ") + chemin);
        LireReglages(p, lignes);
    } else {
        LitIni(p);
    }
    return p;
}

std::string Champ(const std::string& octets) {
    std::string t = Cp1252VersUtf8(octets);
    // Runs after conversion, so every tab, CR and LF becomes a space: "A\tB\n" gives "A B ".
    for (char& c : t)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return t;
}

namespace {

// Une option à valeur, en "--nom=valeur" : son nom, sinon rien.
std::optional<std::string_view> NomAvantEgal(std::string_view arg) {
    // "--ini=F" gives "--ini", while "-i=F" and "--ini" give nothing.
    const auto egal = arg.find('=');
    if (!arg.starts_with("--") || egal == std::string_view::npos) return std::nullopt;
    return arg.substr(0, egal);
}

}  // namespace

bool LireOptions(int argc, char** argv, const TOptionsOutil& options) {
    bool lireOptions = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An argument shorter than two characters (a lone "-" included), one not starting with
        // '-', or any argument after "--" is an operand; it is rejected when the tool takes none.
        if (!lireOptions || arg.size() < 2 || arg.front() != '-') {
            if (options.Operandes == nullptr) return false;
            options.Operandes->emplace_back(arg);
        } else if (arg == "--") {
            lireOptions = false;
        } else if ((arg == "--help" || arg == "-h") && options.Aide != nullptr) {
            *options.Aide = true;
        } else if (const auto d = options.Drapeaux.find(arg); d != options.Drapeaux.end()) {
            // A flag given twice makes the command line wrong.
            if (*d->second) return false;
            *d->second = true;
        } else if (const auto v = options.Valeurs.find(arg); v != options.Valeurs.end()) {
            // The next argument is taken as the value whatever it is, so "--ini --essai" sets Ini
            // to "--essai".
            if (++i >= argc || v->second->has_value()) return false;
            *v->second = argv[i];
        } else if (const auto nom = NomAvantEgal(arg)) {
            // Only value options accept the "=" form, so "--essai=1" fails; everything after the
            // first '=' is kept, so "--ini=a=b" gives "a=b".
            const auto w = options.Valeurs.find(*nom);
            if (w == options.Valeurs.end() || w->second->has_value()) return false;
            *w->second = std::string(arg.substr(nom->size() + 1));
        } else {
            return false;
        }
    }
    return true;
}

int SansException(const std::function<int()>& travail, int codeEchec) {
    try {
        return travail();
    } catch (const EKrt& e) {
        std::cerr << Cp1252VersUtf8(TexteErreur(e)) << '\n';
    } catch (const std::bad_alloc&) {
        std::cerr << "Mémoire insuffisante\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    }
    return codeEchec;
}

}  // namespace krt::outils

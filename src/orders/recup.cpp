#include "orders/recup.h"

#include "texte/cp1252.h"
#include "texte/fichiers.h"

namespace krt {

namespace {

bool EstControle(unsigned char octet) {
    const char32_t c = UnicodeDeOctet(octet);
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Pour le message : un caractère de contrôle ne s'affiche pas, on montre "?".
std::string Lisible(std::string_view texte) {
    std::string sortie(texte);
    for (char& c : sortie)
        if (EstControle(static_cast<unsigned char>(c))) c = '?';
    return sortie;
}

// Index de la ligne "@End" qui ferme le bloc commencé en `debut` (la taille du texte sans fin).
std::size_t FinDeBloc(const TLignes& texte, std::size_t debut) {
    std::size_t i = debut + 1;
    while (i < texte.size() && !Contient(texte[i], "@End")) ++i;
    return i;
}

}  // namespace

std::string NumeroEquipeDe(std::string_view ligneDebut) {
    const std::size_t r = ligneDebut.find('r');
    const std::size_t debut = r == std::string_view::npos ? 1 : r + 2;
    std::string numero(debut < ligneDebut.size() ? ligneDebut.substr(debut) : std::string_view{});
    // Un caractère inséré, pas un texte : GCC 12 optimisé y voit à tort un recouvrement.
    if (numero.size() == 1) numero.insert(numero.begin(), '0');
    return numero;
}

bool LigneRetenue(std::string_view ligne) {
    return !ligne.empty() && ligne.front() != '#' && ligne.front() != '@';
}

bool NumeroEquipeSur(std::string_view numero) {
    if (numero == "." || numero == "..") return false;
    for (char c : numero)
        if (c == '/' || c == '\\' || EstControle(static_cast<unsigned char>(c))) return false;
    return true;
}

std::vector<TBlocOrdres> DecouperBlocs(const TLignes& texte) {
    std::vector<TBlocOrdres> blocs;
    std::size_t i = 0;
    while (i < texte.size()) {
        if (!Contient(texte[i], "@Begin")) {
            ++i;
            continue;
        }
        TBlocOrdres bloc;
        bloc.LigneDebut = i;
        bloc.NumeroEquipe = NumeroEquipeDe(texte[i]);
        const std::size_t fin = FinDeBloc(texte, i);
        for (std::size_t k = i; k < fin; ++k)
            if (LigneRetenue(texte[k])) bloc.Lignes.push_back(texte[k]);
        blocs.push_back(std::move(bloc));
        i = fin + 1;
    }
    return blocs;
}

TResultatRecup RecupOrdre(const TParametres& p, const TLignes& texte) {
    TResultatRecup resultat;
    for (const TBlocOrdres& bloc : DecouperBlocs(texte)) {
        if (!NumeroEquipeSur(bloc.NumeroEquipe)) {
            resultat.Refuses.push_back(bloc.NumeroEquipe);
            continue;
        }
        // Nom sans dossier : le fichier va dans le dossier courant.
        const std::string nom = DonneNom(p, bloc.NumeroEquipe);
        EcrireLignesFichier(nom, bloc.Lignes);
        resultat.Ecrits.push_back(nom);
    }
    return resultat;
}

std::string MessageBlocsRefuses(const std::vector<std::string>& refuses) {
    std::string message;
    for (const std::string& numero : refuses) {
        if (!message.empty()) message += "\n";
        message += Ansi("Bloc d'ordres ignoré : le numéro d'équipe \"") + Lisible(numero) +
                   Ansi("\" ne peut pas servir de nom de fichier.");
    }
    return message;
}

}  // namespace krt

#include "orders/recup.h"

#include <algorithm>
#include <set>

#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {

namespace {

// Index de la ligne "@End" qui ferme le bloc commencé en `debut` (la taille du texte sans fin).
std::size_t FinDeBloc(const TLignes& texte, std::size_t debut) {
    std::size_t i = debut + 1;
    while (i < texte.size() && !Contient(texte[i], "@End")) ++i;
    return i;
}

// Espace, tabulation, espace insécable (0xA0 en Windows-1252).
constexpr std::string_view kBlancs = " \t\xA0";

std::string_view SansBlancsAutour(std::string_view texte) {
    const std::size_t debut = texte.find_first_not_of(kBlancs);
    if (debut == std::string_view::npos) return {};
    return texte.substr(debut, texte.find_last_not_of(kBlancs) - debut + 1);
}

// Écrits par lots : assez pour que les fichiers partent ensemble vers le disque, assez
// peu pour borner les brouillons en attente et rendre souvent la main (Annuler).
constexpr std::size_t kTailleLot = 256;

}  // namespace

// Pour le message : un caractère de contrôle ne s'affiche pas, on montre "?".
std::string TexteLisible(std::string_view texte) {
    std::string sortie(texte);
    for (char& c : sortie)
        if (EstControle(static_cast<unsigned char>(c))) c = '?';
    return sortie;
}

std::string NumeroEquipeDe(std::string_view ligneDebut) {
    const std::size_t r = ligneDebut.find('r');
    const std::size_t debut = r == std::string_view::npos ? 1 : r + 2;
    return NumeroEquipeNormal(debut < ligneDebut.size() ? ligneDebut.substr(debut) : std::string_view{});
}

std::string NumeroEquipeNormal(std::string_view brut) {
    // Un blanc laissé par le client de courrier ("@Begin nr 7 ") donnerait un nom que rien ne trouve.
    std::string numero(SansBlancsAutour(brut));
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
        bloc.LigneFin = fin;
        for (std::size_t k = i; k < fin; ++k)
            if (LigneRetenue(texte[k])) bloc.Lignes.push_back(texte[k]);
        blocs.push_back(std::move(bloc));
        i = fin + 1;
    }
    return blocs;
}

TResultatRecup RecupOrdre(const TParametres& p, const TLignes& texte, const std::string& dossier,
                          const TAvancement& avancer) {
    TResultatRecup resultat;
    const std::vector<TBlocOrdres> blocs = DecouperBlocs(texte);
    std::set<std::string> dejaEcrits;
    std::vector<std::string> enAttente;
    TLotEcritures lot(dossier);
    auto valider = [&] {
        lot.Valider();
        for (std::string& nom : enAttente) {
            dejaEcrits.insert(nom);
            resultat.Ecrits.push_back(std::move(nom));
        }
        enAttente.clear();
    };
    for (std::size_t i = 0; i < blocs.size(); ++i) {
        const TBlocOrdres& bloc = blocs[i];
        // Nom sans dossier : le fichier va dans le dossier donné.
        const std::string nom = DonneNom(p, bloc.NumeroEquipe);
        if (!NumeroEquipeSur(bloc.NumeroEquipe) || !NomDeFichierPossible(nom)) {
            resultat.Refuses.push_back(bloc.NumeroEquipe);
        } else if (NatureDe(dossier + nom) == TNature::Lien) {
            // Le nom vient du courrier : on n'écrit jamais à travers un lien.
            resultat.Sautes.push_back(Ansi("Bloc d'ordres ignoré : le fichier \"") + TexteLisible(nom) +
                                      Ansi("\" est un lien symbolique, il n'est pas remplacé."));
        } else {
            // Un fichier présent avant la récupération est remplacé.
            if (dejaEcrits.count(nom) == 0 &&
                std::find(enAttente.begin(), enAttente.end(), nom) == enAttente.end() &&
                NatureDe(dossier + nom) == TNature::Fichier &&
                std::find(resultat.Remplaces.begin(), resultat.Remplaces.end(), nom) == resultat.Remplaces.end())
                resultat.Remplaces.push_back(nom);
            try {
                lot.Ajouter(nom, bloc.Lignes);
                enAttente.push_back(nom);
            } catch (const EDossierInterdit&) {
                // Le dossier lui-même est fermé : aucun autre bloc ne passera.
                valider();
                throw;
            } catch (const EAccesRefuse& e) {
                resultat.Sautes.push_back(Ansi("Bloc d'ordres ignoré : ") + e.what());
                resultat.Remplaces.erase(std::remove(resultat.Remplaces.begin(), resultat.Remplaces.end(), nom),
                                         resultat.Remplaces.end());
            } catch (const EKrt&) {
                // Ceux déjà écrits restent : le lot en cours est mis en place avant de s'arrêter.
                valider();
                throw;
            }
        }
        if (lot.Taille() >= kTailleLot) {
            valider();
            if (avancer && !avancer(i + 1, blocs.size())) {
                resultat.Annule = i + 1 < blocs.size();
                return resultat;
            }
        }
    }
    valider();
    return resultat;
}

std::string MessageBlocsRefuses(const std::vector<std::string>& refuses) {
    std::string message;
    for (const std::string& numero : refuses) {
        if (!message.empty()) message += "\n";
        message += Ansi("Bloc d'ordres ignoré : le numéro d'équipe \"") + TexteLisible(numero) +
                   Ansi("\" ne peut pas servir de nom de fichier.");
    }
    return message;
}

std::string MessageRecup(const TResultatRecup& r) {
    std::vector<std::string> noms;
    for (const std::string& nom : r.Ecrits)
        if (std::find(noms.begin(), noms.end(), nom) == noms.end()) noms.push_back(nom);
    std::string message;
    if (!noms.empty()) {
        message = IntToStr(static_cast<int>(noms.size())) +
                  (noms.size() == 1 ? Ansi(" fichier d'ordres écrit : ") : Ansi(" fichiers d'ordres écrits : "));
        for (std::size_t i = 0; i < noms.size(); ++i) {
            if (i > 0) message += ", ";
            message += TexteLisible(noms[i]);
            if (std::find(r.Remplaces.begin(), r.Remplaces.end(), noms[i]) != r.Remplaces.end())
                message += Ansi(" (remplacé)");
        }
    }
    // Une ligne de plus, ajoutée en place (GCC 12 optimisé voit à tort un recouvrement dans "\n" + texte).
    auto ajouterLigne = [&message](const std::string& ligne) {
        if (!message.empty()) message += '\n';
        message += ligne;
    };
    if (r.Annule) ajouterLigne(Ansi("Récupération arrêtée avant la fin."));
    const std::string refus = MessageBlocsRefuses(r.Refuses);
    if (!refus.empty()) ajouterLigne(refus);
    for (const std::string& saute : r.Sautes) ajouterLigne(saute);
    return message;
}

}  // namespace krt

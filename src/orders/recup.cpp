#include "orders/recup.h"

#include <algorithm>
#include <optional>
#include <set>

#include "config/adresses.h"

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

namespace {

// "12 Olympique Vétéran" : le numéro et le nom de la liste d'adresses (le numéro seul sans
// liste lisible ou sans cette équipe).
std::string EquipeDuNumero(const std::optional<TListeAdresses>& liste, const std::string& numero) {
    if (liste)
        if (const auto a = AdresseDuNumero(*liste, numero)) return TexteLisible(a->Numero + " " + a->Nom);
    return TexteLisible(numero);
}

bool Contient(const std::vector<std::string>& noms, const std::string& nom) {
    return std::find(noms.begin(), noms.end(), nom) != noms.end();
}

}  // namespace

TResultatRecup RecupOrdre(const TParametres& p, const TLignes& texte, const std::string& dossier,
                          const TAvancement& avancer, const TQuestionRemplacer& remplacer) {
    TResultatRecup resultat;
    resultat.Dossier = dossier;
    const std::vector<TBlocOrdres> blocs = DecouperBlocs(texte);

    // D'abord les blocs à écrire et ce qu'ils remplaceraient : une seule question pour la série.
    struct TAEcrire {
        std::size_t Bloc;
        std::string Nom;
        std::string Octets;
    };
    std::vector<TAEcrire> aEcrire;
    for (std::size_t i = 0; i < blocs.size(); ++i) {
        const TBlocOrdres& bloc = blocs[i];
        // Nom sans dossier : le fichier va dans le dossier donné.
        const std::string nom = DonneNom(p, bloc.NumeroEquipe);
        if (!NumeroEquipeSur(bloc.NumeroEquipe) || !NomDeFichierPossible(nom))
            resultat.Refuses.push_back(bloc.NumeroEquipe);
        else if (NatureDe(dossier + nom) == TNature::Lien)
            // Le nom vient du courrier : on n'écrit jamais à travers un lien.
            resultat.Sautes.push_back(Ansi("Bloc d'ordres ignoré : le fichier \"") + TexteLisible(nom) +
                                      Ansi("\" est un lien symbolique, il n'est pas remplacé."));
        else
            aEcrire.push_back({i, nom, JoindreLignes(bloc.Lignes)});
    }
    const THistoriqueOrdres historique(dossier);
    std::optional<TListeAdresses> liste;
    std::set<std::string> differents;
    std::vector<TOrdresPresents> presents;
    for (const TAEcrire& a : aEcrire) {
        if (differents.count(a.Nom) != 0) continue;
        TPlaceOrdres place;
        try {
            place = historique.Examiner(a.Nom, a.Octets);
        } catch (const EKrt&) {
            continue;  // illisible : l'écriture le saute et le dit
        }
        if (place.Etat != TEtatPlace::Different) continue;
        if (!liste) try {
                liste = ListeAdresses(p);
            } catch (const EKrt&) {
                liste = TListeAdresses{};
            }
        differents.insert(a.Nom);
        presents.push_back({EquipeDuNumero(liste, blocs[a.Bloc].NumeroEquipe), place.Origine});
    }
    const bool remplacerPresents = presents.empty() || !remplacer || remplacer(presents);

    TEcrituresOrdres serie(dossier);
    std::vector<std::string> enAttente;
    auto valider = [&] {
        serie.Valider();
        for (std::string& nom : enAttente) resultat.Ecrits.push_back(std::move(nom));
        enAttente.clear();
    };
    std::set<std::string> vus;
    const TOrigine origine{TGenreOrigine::Courrier, {}, 0};
    for (std::size_t k = 0; k < aEcrire.size(); ++k) {
        const TAEcrire& a = aEcrire[k];
        const TSiDifferent si =
            differents.count(a.Nom) != 0 && !remplacerPresents ? TSiDifferent::Garder : TSiDifferent::Remplacer;
        try {
            const TIssueEcriture issue = serie.Ajouter(a.Nom, a.Octets, origine, si);
            // Le bilan d'un nom : ce que son premier bloc a trouvé sur le disque.
            const bool premier = vus.insert(a.Nom).second;
            if (issue == TIssueEcriture::Cree || issue == TIssueEcriture::Remplace) {
                enAttente.push_back(a.Nom);
                if (premier && issue == TIssueEcriture::Remplace) resultat.Remplaces.push_back(a.Nom);
                // Un bloc identique au disque puis un autre qui ne l'est pas : c'est un remplacement.
                if (!premier && Contient(resultat.Inchanges, a.Nom)) {
                    std::erase(resultat.Inchanges, a.Nom);
                    resultat.Remplaces.push_back(a.Nom);
                }
            } else if (premier) {
                (issue == TIssueEcriture::Inchange ? resultat.Inchanges : resultat.Gardes).push_back(a.Nom);
            } else if (issue == TIssueEcriture::Garde && Contient(resultat.Inchanges, a.Nom)) {
                std::erase(resultat.Inchanges, a.Nom);
                resultat.Gardes.push_back(a.Nom);
            }
        } catch (const EDossierInterdit&) {
            // Le dossier lui-même est fermé : aucun autre bloc ne passera.
            valider();
            throw;
        } catch (const EAccesRefuse& e) {
            resultat.Sautes.push_back(Ansi("Bloc d'ordres ignoré : ") + e.what());
        } catch (const EKrt&) {
            // Ceux déjà écrits restent : le lot en cours est mis en place avant de s'arrêter.
            valider();
            throw;
        }
        // Des blocs inchangés ne remplissent pas de lot : l'avancement est aussi donné par blocs.
        if (serie.Taille() >= kTailleLot || (k + 1) % kTailleLot == 0) {
            valider();
            if (avancer && !avancer(a.Bloc + 1, blocs.size())) {
                resultat.Annule = k + 1 < aEcrire.size();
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
        if (!Contient(noms, nom)) noms.push_back(nom);
    const std::string dossier = TexteLisible(r.Dossier);
    std::string message;
    // Une ligne de plus, ajoutée en place (GCC 12 optimisé voit à tort un recouvrement dans "\n" + texte).
    auto ajouterLigne = [&message](const std::string& ligne) {
        if (!message.empty()) message += '\n';
        message += ligne;
    };
    auto liste = [](const std::vector<std::string>& ns) {
        std::string t;
        for (const std::string& n : ns) t += (t.empty() ? "" : ", ") + TexteLisible(n);
        return t;
    };
    if (!noms.empty()) {
        message =
            IntToStr(static_cast<int>(noms.size())) +
            (noms.size() == 1 ? Ansi(" fichier d'ordres écrit dans ") : Ansi(" fichiers d'ordres écrits dans ")) +
            dossier + " : ";
        for (std::size_t i = 0; i < noms.size(); ++i) {
            if (i > 0) message += ", ";
            message += TexteLisible(noms[i]);
            if (Contient(r.Remplaces, noms[i])) message += Ansi(" (remplacé)");
        }
    } else if (!r.Inchanges.empty() || !r.Gardes.empty()) {
        message = Ansi("Aucun fichier d'ordres écrit dans ") + dossier + ".";
    }
    if (!r.Inchanges.empty())
        ajouterLigne(Ansi(r.Inchanges.size() == 1 ? "Inchangé (mêmes ordres déjà présents) : "
                                                  : "Inchangés (mêmes ordres déjà présents) : ") +
                     liste(r.Inchanges));
    if (!r.Gardes.empty())
        ajouterLigne(Ansi(r.Gardes.size() == 1 ? "Non remplacé (ordres présents gardés) : "
                                               : "Non remplacés (ordres présents gardés) : ") +
                     liste(r.Gardes));
    if (r.Annule) ajouterLigne(Ansi("Récupération arrêtée avant la fin."));
    const std::string refus = MessageBlocsRefuses(r.Refuses);
    if (!refus.empty()) ajouterLigne(refus);
    for (const std::string& saute : r.Sautes) ajouterLigne(saute);
    return message;
}

}  // namespace krt

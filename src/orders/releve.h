#pragma once
// Relevé du courrier : les blocs d'ordres des messages d'une boîte aux lettres écrits dans
// le dossier de la journée. Les messages arrivent déjà lus (mime/boite.h) ; ici les règles :
//  - découpe des textes par le code de « Récup. Ordres SM » ; un fichier joint "*.ord" est
//    un bloc, numéro d'équipe pris à sa ligne "Numero_Equipe=" ;
//  - l'expéditeur doit être l'adresse de l'équipe dans la liste de krt.ini, ou celle de
//    l'arbitre (ligne 00), qui peut transférer pour toute équipe ;
//  - un bloc d'une autre journée, ou qui contient un caractère que Windows-1252 n'a pas,
//    est ignoré ;
//  - pour une équipe, le bloc livré en dernier l'emporte (à date égale, le dernier lu) ;
//  - l'écriture passe par TEcrituresOrdres : mêmes octets, rien ; des ordres corrigés par
//    l'arbitre depuis le dernier courrier ne sont remplacés que sur demande.
// Sans Qt ni GMime. Textes en octets Windows-1252.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/adresses.h"
#include "config/parametres.h"
#include "mime/boite.h"
#include "orders/historique.h"

namespace krt {

enum class TIssueReleve { Ecrit, Remplace, Inchange, Ignore };

// "écrit", "remplacé", "inchangé", "ignoré".
std::string TexteIssue(TIssueReleve issue);

// Une ligne par bloc trouvé, dans l'ordre des boîtes et des messages.
struct TLigneReleve {
    std::string Numero;      // numéro d'équipe comme dans le nom du fichier ("07")
    std::string Fichier;     // nom du fichier d'ordres, sans dossier
    std::string Expediteur;  // adresse nue
    std::int64_t Date = 0;   // livraison, secondes depuis 1970 (UTC)
    TIssueReleve Issue = TIssueReleve::Ignore;
    std::string Detail;  // pourquoi (vide pour « écrit »)
};

class TReleve {
public:
    // Les fichiers vont dans DossierJournee(p).
    TReleve(TParametres p, TListeAdresses liste);

    // Les blocs d'un message, dans l'ordre du message.
    void Ajouter(const mime::TMessage& message);

    // Ordres que l'arbitre a corrigés depuis le dernier courrier et qu'un bloc retenu
    // remplacerait (équipe "07 Les Canaris" et origine) : de quoi poser la question
    // QuestionRemplacerOrdres avant Terminer.
    std::vector<TOrdresPresents> Corriges() const;

    // Écrit les blocs retenus (rien avec `essai`) ; `remplacer` : les ordres corrigés par
    // l'arbitre sont remplacés aussi, leurs octets gardés dans l'historique. Rend les
    // lignes. EDossierInterdit ou EEntreeSortie si le dossier de la journée ne s'écrit pas.
    std::vector<TLigneReleve> Terminer(bool essai, bool remplacer);

    const std::string& Dossier() const { return dossier_; }

private:
    struct TRetenu {
        std::size_t Ligne = 0;  // index dans lignes_
        std::string Octets;
    };
    void AjouterBloc(TLigneReleve ligne, std::string octets, const std::string& journee, char32_t refuse);

    TParametres p_;
    TListeAdresses liste_;
    std::string dossier_;
    std::vector<TLigneReleve> lignes_;
    std::vector<bool> acceptes_;
    std::map<std::string, TRetenu> retenus_;  // par nom de fichier : le plus récent
};

// "3 blocs : 1 écrit, 1 inchangé, 1 ignoré" : le décompte des lignes, issues absentes omises.
std::string DecompteReleve(const std::vector<TLigneReleve>& lignes);

// L'origine notée pour un fichier venu d'un message : "courrier de canaris@exemple.fr le 12/12 09:00".
std::string DetailOrigineBoite(const std::string& expediteur, std::int64_t date);

}  // namespace krt

#pragma once
// Récupération des ordres collés depuis le courrier : chaque bloc "@Begin" ... "@End"
// devient un fichier d'ordres nommé d'après le numéro d'équipe et la journée.
// Le texte vient du courrier : on ne lui fait pas confiance pour nommer un fichier.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/parametres.h"
#include "orders/historique.h"
#include "texte/lignes.h"

namespace krt {

struct TBlocOrdres {
    std::size_t LigneDebut = 0;  // index de la ligne "@Begin" dans le texte
    std::size_t LigneFin = 0;    // index de la ligne "@End" (la taille du texte sans fin)
    std::string NumeroEquipe;    // complété d'un "0" s'il n'a qu'un caractère
    TLignes Lignes;              // lignes retenues, dans l'ordre
};

// Numéro d'équipe d'une ligne de début : à partir du deuxième caractère après le
// premier "r" minuscule, ou du deuxième caractère de la ligne sans "r". Les blancs
// (espace, tabulation, espace insécable) autour du numéro n'en font pas partie.
std::string NumeroEquipeDe(std::string_view ligneDebut);

// Le numéro tel qu'écrit (après "@Begin nr" ou "Numero_Equipe=") rendu comme nom : sans
// blancs autour, complété d'un "0" s'il n'a qu'un caractère.
std::string NumeroEquipeNormal(std::string_view brut);

// Une ligne de bloc est-elle écrite dans le fichier d'ordres ?
bool LigneRetenue(std::string_view ligne);

// Le numéro peut-il servir de début de nom de fichier dans le dossier de la journée ?
// Refusés : "/" ou "\", "." ou "..", un caractère de contrôle.
bool NumeroEquipeSur(std::string_view numero);

// Le texte à montrer : un caractère de contrôle devient "?".
std::string TexteLisible(std::string_view texte);

// Les blocs du texte, dans l'ordre où ils se trouvent.
std::vector<TBlocOrdres> DecouperBlocs(const TLignes& texte);

struct TResultatRecup {
    std::string Dossier;                 // le dossier écrit, avec son "/" final
    std::vector<std::string> Ecrits;     // noms des fichiers écrits, dans l'ordre
    std::vector<std::string> Remplaces;  // ceux d'entre eux qui existaient avant
    std::vector<std::string> Inchanges;  // déjà là avec les mêmes octets : rien d'écrit
    std::vector<std::string> Gardes;     // autres octets présents, gardés sur la réponse "Non"
    std::vector<std::string> Refuses;    // numéros d'équipe refusés (dangereux ou trop longs)
    std::vector<std::string> Sautes;     // autres blocs sautés : le message qui dit pourquoi
    bool Annule = false;                 // arrêté par l'arbitre avant la fin
};

// Appelée entre deux lots de fichiers : blocs traités, blocs en tout ; false arrête.
using TAvancement = std::function<bool(std::size_t faits, std::size_t total)>;

// La question unique d'une série qui remplacerait des ordres présents aux octets différents
// (QuestionRemplacerOrdres en donne le texte) : true pour les remplacer.
using TQuestionRemplacer = std::function<bool(const std::vector<TOrdresPresents>& presents)>;

// Écrit un fichier d'ordres par bloc dans `dossier`, le dossier de la journée (avec son "/"
// final), par l'écriture commune des ordres (origine : le courrier). Un fichier présent aux
// mêmes octets est laissé tel quel ; s'il en a d'autres, `remplacer` est appelée une fois pour
// toute la série (sans elle : remplacés) ; les octets remplacés vont dans l'historique.
// Sautés : les blocs au numéro refusé, et ceux dont le fichier est un lien symbolique, illisible
// ou interdit d'écriture. Les fichiers sont écrits par lots, jamais à moitié. Un fichier
// impossible à écrire arrête tout (EEntreeSortie) : ceux déjà écrits restent.
TResultatRecup RecupOrdre(const TParametres& p, const TLignes& texte, const std::string& dossier,
                          const TAvancement& avancer = {}, const TQuestionRemplacer& remplacer = {});

// Le message qui nomme les blocs sautés (vide si aucun).
std::string MessageBlocsRefuses(const std::vector<std::string>& refuses);

// Le bilan de la récupération pour l'arbitre : fichiers écrits et le dossier (remplacés
// signalés), inchangés, gardés, puis blocs sautés et pourquoi ; vide si aucun bloc.
std::string MessageRecup(const TResultatRecup& r);

}  // namespace krt

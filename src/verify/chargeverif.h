#pragma once
// Chargement d'une équipe pour la vérification (ChargeVerif) : l'en-tête lu par la
// position des lignes, les joueurs par section, puis les niveaux des onze joueurs
// ordonnés remplacés par leur niveau diminué de la fatigue.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/parametres.h"
#include "orders/eqmatch.h"
#include "team/bsn.h"
#include "texte/lignes.h"

namespace krt {

// Au plus ce nombre de joueurs : un numéro de section plus grand est une erreur de fichier.
inline constexpr std::int32_t kMaxJoueursVerif = 1000;

// Lit les lignes d'un fichier équipe (`nomFichier` ne sert qu'aux messages d'erreur).
// Sans section de joueur, la liste est vide. Erreurs (EFormat, EConversion) : rien n'est écrit.
void LitEquipeVerif(TLignes lignes, const std::string& nomFichier, TEqBSN& entete,
                    TTabJoueurBSN& joueurs);

// Niveau d'un joueur ordonné (NiveauFatigue en service, une table fixe en test).
using TNiveauJoueur = std::function<std::int32_t(const TJoueurBSN&)>;

// Ajuste les places 1 à 11 des ordres et marque les joueurs choisis. Un joueur ordonné deux
// fois : le message "Joueur selectionné plusieurs fois - Fin d'execution" est rendu et les
// ordres restent tels qu'ils étaient (comme en cas d'erreur levée par `niveau`).
std::optional<std::string> AjusteNiveaux(TEqMatch& ordres, TTabJoueurBSN& joueurs,
                                         const TNiveauJoueur& niveau);

// NiveauFatigue avec la table relue dans RepIni + "krt.ini" à chaque appel.
TNiveauJoueur NiveauFatigueIni(const TParametres& parametres);

// ChargeVerif sur les lignes déjà lues du fichier équipe, les niveaux donnés par `niveau`.
std::optional<std::string> ChargeVerifLignes(TLignes lignes, const std::string& fichierEquipe,
                                             const TNiveauJoueur& niveau, TEqMatch& ordres, TEqBSN& entete,
                                             TTabJoueurBSN& joueurs);

// ChargeVerif : lit le fichier équipe dans `entete` et `joueurs`, puis ajuste `ordres`
// avec la table de fatigue relue dans krt.ini. Rend le message à montrer à l'arbitre
// quand un joueur est ordonné deux fois (la logique ne montre rien elle-même), sinon rien.
// Les erreurs de lecture sont levées (EKrt) ; les ordres restent alors intacts.
std::optional<std::string> ChargeVerif(const TParametres& parametres, const std::string& fichierEquipe,
                                       TEqMatch& ordres, TEqBSN& entete, TTabJoueurBSN& joueurs);

}  // namespace krt

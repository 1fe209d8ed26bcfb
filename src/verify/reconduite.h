#pragma once
// Ordres reconduits : une équipe sans ordres pour la journée reprend ceux de la dernière
// journée (DerniereJournee), copiés octet pour octet sauf la ligne "Journée=". Rien n'est
// inventé : sans ordres précédents, l'équipe reste sans ordres.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/adresses.h"
#include "config/parametres.h"

namespace krt {

enum class TIssueReconduction {
    AReconduire,           // ordres précédents trouvés, rien d'écrit encore
    Reconduits,            // écrits sous le nom de la journée
    DejaPresents,          // l'équipe a déjà des ordres pour la journée : rien ne change
    SansOrdresPrecedents,  // rien à reprendre : l'équipe reste sans ordres
    Echec,                 // l'écriture a échoué (Message)
};

struct TReconduction {
    TAdresse Equipe;
    TIssueReconduction Issue = TIssueReconduction::SansOrdresPrecedents;
    std::string Source;   // les ordres de la dernière journée retenus
    std::string Cible;    // le fichier d'ordres de la journée (nom de DonneNom)
    std::string Message;  // pour Echec : l'erreur
};

// DerniereJournee vide, qui n'est pas un numéro, ou qui est la journée en cours : le message
// qui le dit ; rien si elle peut servir.
std::optional<std::string> ErreurDerniereJournee(const TParametres& p);

// Les octets des ordres précédents, la première ligne qui contient "Journée=" portant
// désormais `numJournee` ; tout le reste (fins de ligne, codage du fichier) octet pour octet.
// Sans ligne "Journée=", les octets tels quels.
std::string ReecrireJournee(std::string_view octets, const std::string& numJournee);

// Ce que la reconduction ferait pour une équipe, sans rien écrire. Les ordres précédents sont
// cherchés dans `dossier` (terminé par "/") sous les deux noms (DonneNom et numéro sur deux
// chiffres), avec le numéro de DerniereJournee tel qu'écrit ou sans ses zéros de tête ou sur
// deux chiffres ; plusieurs : le plus récent. EKrt si DerniereJournee ne peut pas servir.
TReconduction PrevoirReconduction(const TParametres& p, const std::string& dossier, const TAdresse& equipe);

// Écrit une reconduction prévue (AReconduire) : Reconduits, ou Echec avec son message. Ne lève rien.
void Reconduire(const TParametres& p, TReconduction& r);

// Toutes les équipes de la liste : prévoir puis écrire. EKrt si DerniereJournee ne peut pas servir.
std::vector<TReconduction> ReconduireJournee(const TParametres& p, const std::string& dossier,
                                             const TListeAdresses& equipes);

// L'origine d'ordres reconduits : "reconduits de J11" ; et le numéro qu'elle cite ("11"),
// rien pour une autre origine.
std::string OrigineReconduits(const TParametres& p);
std::optional<std::string> JourneeReconduite(std::string_view origine);

}  // namespace krt

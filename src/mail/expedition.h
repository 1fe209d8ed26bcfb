#pragma once
// Les deux voies de sortie d'un message, choisies en un seul endroit : la remise au client
// de courrier (fichier message, [EUDORA]) ou, quand [ENVOI] nomme un programme compatible
// sendmail, le message MIME complet sur l'entrée de `PROGRAMME -oi -t`, un appel par
// message, sans shell. Tout message accepté par le programme (sortie 0) est ajouté à
// envoyes.mbox dans le dossier de la journée ; un message refusé ne l'est pas.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "config/parametres.h"
#include "mail/courrier.h"
#include "mail/envoi.h"
#include "plateforme/plateforme.h"

namespace krt {

// Le programme de [ENVOI] ; vide : la remise au client de courrier.
std::string ProgrammeEnvoi(const TParametres& p);

// Le programme introuvable ou pas exécutable : le message qui le dit ; rien s'il peut partir.
std::optional<std::string> ErreurProgrammeEnvoi(const std::string& programme);

// Le registre des envois : DossierJournee + "envoyes.mbox".
std::string CheminEnvoyes(const TParametres& p);

// La journée telle que le registre la marque : Championnat, un blanc, TypeJournee + NumJournee.
std::string JourneeRegistre(const TParametres& p);

struct TResultatDirect {
    bool Envoye = false;
    std::string Raison;  // pourquoi il n'est pas parti (Windows-1252)
};

// Construit le message (pièce jointe lue ici), le passe au programme et, s'il l'accepte,
// l'ajoute au registre. N'importe quelle erreur devient une raison, jamais une exception
// (sauf le registre impossible à écrire après un envoi réussi : EKrt qui le dit).
TResultatDirect EnvoyerDirect(const TParametres& p, const std::string& programme, const T_Mail& mail,
                              const std::string& pieceJointe, const std::function<void()>& patienter = {});

// L'objet qui envoie : chaque commande lui donne ses messages, il choisit la voie.
class TExpediteur {
public:
    TExpediteur(const TParametres& p, IServicesPlateforme& plateforme, std::function<void()> patienter = {});
    // [ENVOI] donné ?
    bool Direct() const { return !programme_.empty(); }
    // Avant une série : le programme introuvable ou pas exécutable (rien ne doit partir).
    std::optional<std::string> Empechement() const;
    // Un message : true quand il est parti (accepté par le programme, ou remis au client de
    // courrier) ; sinon la raison va à `avertir`.
    bool Envoyer(const T_Mail& mail, const std::string& pieceJointe, const TAvertir& avertir);

private:
    const TParametres& p_;
    IServicesPlateforme& plateforme_;
    std::function<void()> patienter_;
    std::string programme_;
};

// Le message d'essai de la configuration du courrier : à l'adresse de la ligne 00, par
// `programme`, avec l'expéditeur et la réponse donnés ; le texte à montrer à l'arbitre.
std::string EssaiEnvoi(const TParametres& p, const std::string& programme, const std::string& de,
                       const std::string& reponse, const std::function<void()>& patienter = {});

// Les réponses envoyées pour cette journée, lues dans le registre : numéro d'équipe
// (normalisé) -> date du dernier envoi. Registre absent : aucune.
std::map<std::string, std::int64_t> ReponsesEnvoyees(const TParametres& p);

// "envoyée le 13/12/2026 à 11:02" (heure locale).
std::string TexteReponseEnvoyee(std::int64_t date);

}  // namespace krt

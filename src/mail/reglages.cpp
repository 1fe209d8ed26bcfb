/*
 * Reads the mail settings from the parameters' sections and writes them back one section at a
 * time. Every write goes through ChangeValeur, which rejects a value containing a line break by
 * throwing EFormat. The rejection happens before ChangeConf, so nothing is written for that value.
 * On reading, a missing section falls back to "Chemin Eudora" for the client path and to an empty
 * string for the other fields.
 */
#include "mail/reglages.h"

#include "config/ini.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/lignes.h"

namespace krt {

namespace {

// Une valeur tient sur la ligne qui suit son en-tête : une fin de ligne glissée
// dedans fabriquerait d'autres lignes, voire d'autres sections, dans krt.ini.
void ChangeValeur(const TParametres& p, const std::string& entete, const std::string& valeur) {
    // Throwing here happens before ChangeConf is called, so a refused value leaves its section
    // untouched.
    if (ContientFinDeLigne(valeur))
        throw EFormat(Ansi("La valeur de ") + entete + Ansi(" ne peut pas tenir sur plusieurs lignes."));
    ChangeConf(p, entete, valeur);
}

}  // namespace

TReglagesMail LitReglagesMail(const TParametres& p) {
    TReglagesMail r;
    // This default is the same text the configuration window's label starts with.
    r.Eudora = ValeurSection(p, "[EUDORA]").value_or("Chemin Eudora");
    r.Sujet = ValeurSection(p, "[SUJET]").value_or(std::string());
    r.De = ValeurSection(p, "[MAIL DE]").value_or(std::string());
    r.Reponse = ValeurSection(p, "[REPONSE]").value_or(std::string());
    r.Envoi = ValeurSection(p, "[ENVOI]").value_or(std::string());
    return r;
}

void EcritReglagesMail(const TParametres& p, const std::string& sujet, const std::string& reponse,
                       const std::string& de) {
    // Each value is written separately: if the reply is refused, the subject is already written
    // and the sender is not.
    ChangeValeur(p, "[SUJET]", sujet);
    ChangeValeur(p, "[REPONSE]", reponse);
    ChangeValeur(p, "[MAIL DE]", de);
}

void ChangeEudo(const TParametres& p, const std::string& chemin) { ChangeValeur(p, "[EUDORA]", chemin); }

void ChangeEnvoi(const TParametres& p, const std::string& programme) { ChangeValeur(p, "[ENVOI]", programme); }

}  // namespace krt

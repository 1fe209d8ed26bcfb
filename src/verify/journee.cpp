/*
 * Builds and checks the day's table. PrepareJournee reads the parameters, the team list from
 * krt.ini and an optional fatigue table, then indexes the team folder's .bsn files by the team
 * number found inside each file. For each team, LocaliseEquipe finds the order file or files and
 * the team files, recording every path it looked at with its state. VerifierEquipeDeLaJournee then
 * sets the row's state and messages, turning any exception into Illisible. VerifierLaJournee runs
 * locate-then-verify for all teams in parallel over a TJournee that is only read, and Decompte
 * tallies the resulting states.
 */
#include "verify/journee.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <new>

#include "config/ini.h"
#include "orders/chargeverif.h"
#include "orders/eqmatch.h"
#include "plateforme/fils.h"
#include "team/bsn.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "verify/textes.h"
#include "verify/verifequipe.h"

namespace krt {

namespace {

// The extension test ignores case: "A.BSN" gives ".BSN", which lowers to ".bsn" and is accepted.
// Names shorter than four characters are rejected before substr could fail.
bool FinitParBsn(const std::string& nom) {
    if (nom.size() < 4) return false;
    std::string ext = nom.substr(nom.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".bsn";
}

// Joins with ", " between items, for example {"a","b"} gives "a, b"; an empty vector gives an
// empty string.
std::string ListeNoms(const std::vector<std::string>& chemins) {
    std::string t;
    for (const auto& c : chemins) t += (t.empty() ? "" : ", ") + c;
    return t;
}

// Un numéro d'un caractère reçoit un "0" de tête, comme au découpage du courrier.
std::string DeuxChiffres(const std::string& numero) { return numero.size() == 1 ? "0" + numero : numero; }

}  // namespace

std::string TexteEtat(TEtatJournee etat) {
    switch (etat) {
        case TEtatJournee::Correcte:
            return textes_verif::EtatCorrecte();
        case TEtatJournee::Erreurs:
            return textes_verif::EtatErreurs();
        case TEtatJournee::SansOrdres:
            return textes_verif::EtatSansOrdres();
        case TEtatJournee::EquipeIntrouvable:
            return textes_verif::EtatEquipeIntrouvable();
        case TEtatJournee::Illisible:
            return textes_verif::EtatIllisible();
    }
    // Reached only by a value outside the five enumerators; it yields an empty text.
    return {};
}

// Two candidate order file names: one from the normalized number, one from its two-digit form. A
// normalized "7" asks DonneNom for "7" and "07"; "12" asks twice for "12", so both names are
// equal.
std::pair<std::string, std::string> NomsOrdres(const TParametres& p, const std::string& numero) {
    const std::string n = NumeroNormalise(numero);
    return {DonneNom(p, n), DonneNom(p, DeuxChiffres(n))};
}

// The three outputs are cleared first, so a re-index never keeps entries from a previous pass. If
// the folder cannot be listed, only ErreurDossierEquipes is set and the index stays empty.
void IndexeEquipes(TJournee& journee, unsigned fils) {
    journee.Index.clear();
    journee.ErreurDossierEquipes.clear();
    journee.EquipesIllisibles.clear();
    std::vector<std::string> noms;
    try {
        noms = FichiersDuDossier(journee.DossierEquipes);
    } catch (const EKrt& e) {
        journee.ErreurDossierEquipes = textes_verif::DossierEquipesIllisible(journee.DossierEquipes, e.what());
        return;
    }
    // Files without a .bsn extension are never read.
    std::erase_if(noms, [](const std::string& nom) { return !FinitParBsn(nom); });
    // Lus en parallèle, rangés ensuite dans l'ordre des noms.
    std::vector<std::optional<std::pair<std::string, TFichierEquipeLu>>> lus(noms.size());
    std::vector<std::string> illisibles(noms.size());
    // Each worker writes only to its own slot i of lus and illisibles, so no lock is needed.
    // Merging afterwards in name order keeps the index lists deterministic whatever the thread
    // timing.
    PourChaque(noms.size(), fils, [&](std::size_t i) {
        TFichierEquipeLu f{journee.DossierEquipes + noms[i], {}, {}};
        try {
            f.Etat = EtatFichier(f.Chemin);
            f.Octets = LireFichier(f.Chemin);
        } catch (const EFichierIntrouvable&) {
            return;  // disparu entre la liste et la lecture : il ne désigne aucune équipe
        } catch (EKrt& e) {
            // Trop gros ou interdit : l'arbitre doit savoir lequel, pas lire "introuvable".
            e.Situer(f.Chemin);
            illisibles[i] = TexteErreur(e);
            return;
        } catch (const std::exception& e) {
            // Errors other than EKrt get the path appended by hand, since they have no Situer.
            illisibles[i] = std::string(e.what()) + " : " + f.Chemin;
            return;
        }
        // A file whose bytes yield no team number lands in neither the index nor the unreadable
        // list.
        if (const auto numero = NumeroEquipeDuFichier(f.Octets))
            lus[i].emplace(NumeroNormalise(*numero), std::move(f));
    });
    // Several files with the same number accumulate under one key; Verifier then reports them as
    // PlusieursEquipes.
    for (auto& l : lus)
        if (l) journee.Index[l->first].push_back(std::move(l->second));
    for (auto& i : illisibles)
        if (!i.empty()) journee.EquipesIllisibles.push_back(std::move(i));
}

// Errors from reading krt.ini or its address list propagate to the caller. Only the fatigue
// table's errors are absorbed.
TJournee PrepareJournee(const TParametres& p, const std::string& dossierOrdres, unsigned fils) {
    TJournee j;
    j.Parametres = p;
    j.DossierOrdres = dossierOrdres;
    // A trailing slash is added so that folder + file name forms a path: "jour" becomes "jour/".
    // An empty folder stays empty, so the names stay relative.
    if (!j.DossierOrdres.empty() && j.DossierOrdres.back() != '/') j.DossierOrdres += '/';
    j.DossierEquipes = DossierEquipes(p);
    const TLignes ini = LireLignesFichier(CheminIni(p));
    j.Equipes = EquipesDe(ListeAdressesDe(ini));
    // La table lue une fois ; si elle manque ou est fausse, chaque vérification la relit et
    // échoue avec le message même de la commande "Vérification".
    try {
        if (const auto ligne = LigneFatigueDe(ini)) j.Fatigue = LireTableFatigue(*ligne);
    } catch (const EKrt&) {
        j.Fatigue.reset();
    }
    IndexeEquipes(j, fils);
    return j;
}

// Empreinte holds every path examined, including missing order files, each with the state seen
// now.
TLigneJournee LocaliseEquipe(const TJournee& journee, const TAdresse& equipe) {
    TLigneJournee l;
    l.Equipe = equipe;
    const auto [nom1, nom2] = NomsOrdres(journee.Parametres, equipe.Numero);
    const std::string chemin1 = journee.DossierOrdres + nom1, chemin2 = journee.DossierOrdres + nom2;
    const TEtatFichier etat1 = EtatFichier(chemin1);
    l.Empreinte.emplace_back(chemin1, etat1);
    TEtatFichier etat2 = etat1;
    if (chemin2 != chemin1) {
        etat2 = EtatFichier(chemin2);
        l.Empreinte.emplace_back(chemin2, etat2);
    }
    // When both names exist and differ, the newer one is used and the other is kept as
    // AutreFichierOrdres. With equal dates, for example 100 and 100, chemin1 wins.
    if (etat1.Existe && etat2.Existe && chemin2 != chemin1) {
        l.DeuxFichiersOrdres = true;
        // Le plus récent ; à égalité, celui de DonneNom.
        const bool second = etat2.Date > etat1.Date;
        l.FichierOrdres = second ? chemin2 : chemin1;
        l.AutreFichierOrdres = second ? chemin1 : chemin2;
    } else if (etat1.Existe) {
        l.FichierOrdres = chemin1;
    } else if (etat2.Existe) {
        l.FichierOrdres = chemin2;
    }
    // The index may give zero, one or several team files for this number; all are kept here and
    // judged in Verifier.
    const auto it = journee.Index.find(NumeroNormalise(equipe.Numero));
    if (it != journee.Index.end())
        for (const TFichierEquipeLu& f : it->second) {
            l.FichiersEquipe.push_back(f.Chemin);
            l.Empreinte.emplace_back(f.Chemin, f.Etat);
        }
    return l;
}

namespace {

// L'état et les messages, dans l'ordre de la commande : ordres, puis fichier équipe.
void Verifier(const TJournee& journee, TLigneJournee& l) {
    // With no order file the row is SansOrdres, and the message names both candidate files.
    if (l.FichierOrdres.empty()) {
        const auto [nom1, nom2] = NomsOrdres(journee.Parametres, l.Equipe.Numero);
        l.Etat = TEtatJournee::SansOrdres;
        l.Messages = {textes_verif::AucunOrdre(nom1, nom2, journee.DossierOrdres)};
        return;
    }
    // L'origine d'abord : des ordres illisibles ont aussi une origine à montrer.
    try {
        const std::string dossier = DossierDe(l.FichierOrdres);
        // The registry is opened on the order file's folder and asked with the bare file name,
        // obtained by cutting the folder prefix.
        l.Origine = THistoriqueOrdres(dossier).OrigineActuelle(l.FichierOrdres.substr(dossier.size()));
    } catch (const EKrt&) {
        l.Origine = {};  // registre illisible : origine inconnue, la vérification continue
    }
    // A load failure throws, and VerifierEquipeDeLaJournee turns it into Illisible.
    TEqMatch ordres = ChargementEq(l.FichierOrdres);
    if (l.FichiersEquipe.size() != 1) {
        l.Etat = TEtatJournee::EquipeIntrouvable;
        if (!journee.ErreurDossierEquipes.empty()) {
            l.Messages = {journee.ErreurDossierEquipes};
        } else if (l.FichiersEquipe.empty()) {
            l.Messages = {textes_verif::AucuneEquipe(NumeroNormalise(l.Equipe.Numero), journee.DossierEquipes)};
            // Le sien est peut-être parmi les illisibles : ils sont nommés, la ligne est illisible.
            for (const std::string& illisible : journee.EquipesIllisibles) {
                l.Etat = TEtatJournee::Illisible;
                l.Messages.push_back(textes_verif::EquipeIllisible(illisible));
            }
        } else
            l.Messages = {
                textes_verif::PlusieursEquipes(NumeroNormalise(l.Equipe.Numero), ListeNoms(l.FichiersEquipe))};
        return;
    }
    const TFichierEquipeLu* equipe = nullptr;
    // at() does not throw here, because the single path came from this same index entry in
    // LocaliseEquipe.
    for (const auto& f : journee.Index.at(NumeroNormalise(l.Equipe.Numero)))
        if (f.Chemin == l.FichiersEquipe.front()) equipe = &f;
    // The table preloaded once is used when present; otherwise each player falls back to the
    // parameter-based overload.
    const TNiveauJoueur niveau = [&journee](const TJoueurBSN& j) {
        return journee.Fatigue ? NiveauFatigue(j, *journee.Fatigue) : NiveauFatigue(journee.Parametres, j);
    };
    TVerification v =
        VerifierUneEquipeLignes(std::move(ordres), DecouperLignes(equipe->Octets), equipe->Chemin, niveau);
    l.Etat = v.Ok ? TEtatJournee::Correcte : TEtatJournee::Erreurs;
    l.Messages = std::move(v.Boites);
}

}  // namespace

void VerifierEquipeDeLaJournee(const TJournee& journee, TLigneJournee& ligne) {
    // Messages are cleared first so a re-check replaces the old ones instead of adding to them.
    ligne.Messages.clear();
    try {
        Verifier(journee, ligne);
    } catch (const EKrt& e) {
        ligne.Etat = TEtatJournee::Illisible;
        ligne.Messages = {TexteErreur(e)};  // le fichier et la ligne en cause
    } catch (const std::bad_alloc&) {
        ligne.Etat = TEtatJournee::Illisible;
        ligne.Messages = {Ansi("Mémoire insuffisante")};
    } catch (const std::exception& e) {
        // Aucune autre erreur n'est attendue ; une ligne illisible vaut mieux qu'un arrêt.
        ligne.Etat = TEtatJournee::Illisible;
        ligne.Messages = {e.what()};
    }
}

// Rows keep the order of the address list; worker i fills only lignes[i]. A failed locate still
// leaves the team's address in the row before verification.
std::vector<TLigneJournee> VerifierLaJournee(const TJournee& journee, unsigned fils) {
    std::vector<TLigneJournee> lignes(journee.Equipes.size());
    PourChaque(lignes.size(), fils, [&](std::size_t i) {
        try {
            lignes[i] = LocaliseEquipe(journee, journee.Equipes[i]);
        } catch (const std::exception&) {
            lignes[i] = TLigneJournee{};  // EtatFichier ne lève pas ; par prudence seulement
            lignes[i].Equipe = journee.Equipes[i];
        }
        VerifierEquipeDeLaJournee(journee, lignes[i]);
    });
    return lignes;
}

std::vector<TLigneJournee> TableauJournee(const TParametres& p, const std::string& dossierOrdres, unsigned fils) {
    return VerifierLaJournee(PrepareJournee(p, dossierOrdres, fils), fils);
}

// Equipes counts all rows. Each row in one of the five states adds to exactly one counter, so the
// counters sum to Equipes.
TDecompte Decompte(const std::vector<TLigneJournee>& lignes) {
    TDecompte d;
    d.Equipes = static_cast<int>(lignes.size());
    for (const auto& l : lignes) {
        switch (l.Etat) {
            case TEtatJournee::Correcte:
                ++d.Correctes;
                break;
            case TEtatJournee::Erreurs:
                ++d.Erreurs;
                break;
            case TEtatJournee::SansOrdres:
                ++d.SansOrdres;
                break;
            case TEtatJournee::EquipeIntrouvable:
                ++d.Introuvables;
                break;
            case TEtatJournee::Illisible:
                ++d.Illisibles;
                break;
        }
    }
    return d;
}

// The six counts are passed in a fixed order to the text builder, which formats the summary.
std::string TexteDecompte(const TDecompte& d) {
    return textes_verif::Decompte(d.Equipes, d.Correctes, d.Erreurs, d.SansOrdres, d.Introuvables, d.Illisibles);
}

}  // namespace krt

#include "texte/fichiers.h"

#include <dirent.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "texte/cp1252.h"
#include "texte/erreurs.h"

namespace krt {

namespace {

std::string Natif(const std::string& chemin) { return Cp1252VersUtf8(chemin); }

// Le chemin réel, natif (liens résolus) ; vide s'il n'existe pas.
std::string CheminResolu(const std::string& natif) {
    char* reel = ::realpath(natif.c_str(), nullptr);
    if (reel == nullptr) return {};
    std::string resultat = reel;
    std::free(reel);
    return resultat;
}

std::string Message(const char* debut, const std::string& chemin) { return Ansi(debut) + chemin; }

static_assert(kTailleMaxLecture == 4u * 1024 * 1024, "le message dit 4 Mo");

std::string MessageTropGros(const std::string& chemin) {
    return Ansi("Fichier de plus de 4 Mo, il n'est pas lu : ") + chemin;
}

// Un écrivain n'écrit jamais ce que le lecteur refuserait ensuite : le fichier resterait
// là, illisible au prochain démarrage.
void VerifierTailleAEcrire(std::uintmax_t taille, const std::string& chemin) {
    if (taille > kTailleMaxLecture)
        throw EEcritureTropGrosse(Ansi("Fichier de plus de 4 Mo, il ne serait plus lu : il n'a pas été écrit : ") +
                                  chemin);
}

std::uintmax_t TailleDesLignes(const TLignes& lignes) {
    std::uintmax_t taille = 0;
    for (const auto& ligne : lignes) taille += ligne.size() + 2;
    return taille;
}

// Seul un fichier ordinaire de taille raisonnable se lit.
void VerifierLisible(const struct stat& etat, const std::string& chemin) {
    if (!S_ISREG(etat.st_mode))
        throw EEntreeSortie(Ansi("Ce n'est pas un fichier ordinaire, il n'est pas lu : ") + chemin);
    if (static_cast<std::uintmax_t>(etat.st_size) > kTailleMaxLecture)
        throw EEntreeSortie(MessageTropGros(chemin));
}

// Le dossier tel qu'on le montre : le dossier courant a un nom lui aussi.
std::string NomDossier(const std::string& dossier) {
    if (!dossier.empty()) return dossier;
    std::error_code erreur;
    const std::filesystem::path courant = std::filesystem::current_path(erreur);
    return erreur ? std::string(".") : Utf8VersCp1252(courant.string()) + "/";
}

std::string MessageDossierInterdit(const std::string& dossier) {
    return Ansi("Impossible d'écrire dans le dossier ") + NomDossier(dossier) +
           Ansi(" : vous n'avez pas le droit d'y créer un fichier");
}

mode_t UmaskCourant() {
    const mode_t masque = ::umask(022);
    ::umask(masque);
    return masque;
}

class TFluxDisque : public TFluxEcriture {
public:
    TFluxDisque(int fd, std::string chemin) : fd_(fd), chemin_(std::move(chemin)) {}
    ~TFluxDisque() override {
        if (fd_ >= 0) ::close(fd_);
    }
    void Ecrire(std::string_view octets) override {
        while (!octets.empty()) {
            const ssize_t n = ::write(fd_, octets.data(), octets.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw EEntreeSortie(Message("Impossible d'écrire le fichier ", chemin_));
            octets.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    void Vider() override {
        if (::fsync(fd_) != 0) throw EEntreeSortie(Message("Impossible d'écrire le fichier ", chemin_));
    }
    void LancerVidage() override {
        // Au mieux : Vider attend de toute façon que tout soit sur le disque.
        (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    void Fermer() override {
        const int fd = fd_;
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0) throw EEntreeSortie(Message("Impossible d'écrire le fichier ", chemin_));
    }

private:
    int fd_;
    std::string chemin_;
};

class TAccesDisque : public TAccesFichiers {
public:
    std::string Lire(const std::string& chemin) override {
        // Un tube bloquerait, un périphérique (/dev/zero) ne finirait pas : on regarde avant
        // d'ouvrir (pas d'ouverture d'un périphérique), puis le fichier ouvert (il a pu changer).
        struct stat etat {};
        if (::stat(Natif(chemin).c_str(), &etat) == 0) VerifierLisible(etat, chemin);
        const int fd = ::open(Natif(chemin).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR) {
                EFichierIntrouvable e(Ansi("Fichier introuvable"));
                e.Situer(chemin);
                throw e;
            }
            throw EEntreeSortie(Message("Impossible de lire le fichier ", chemin));
        }
        std::string contenu;
        try {
            if (::fstat(fd, &etat) != 0) throw EEntreeSortie(Message("Impossible de lire le fichier ", chemin));
            VerifierLisible(etat, chemin);
            char tampon[65536];
            for (;;) {
                const ssize_t n = ::read(fd, tampon, sizeof tampon);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) throw EEntreeSortie(Message("Impossible de lire le fichier ", chemin));
                if (n == 0) break;
                contenu.append(tampon, static_cast<std::size_t>(n));
                // Un fichier qui grandit pendant la lecture reste borné.
                if (contenu.size() > kTailleMaxLecture) throw EEntreeSortie(MessageTropGros(chemin));
            }
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::close(fd);
        return contenu;
    }
    bool Existe(const std::string& chemin) override {
        struct stat etat {};
        return ::stat(Natif(chemin).c_str(), &etat) == 0 && S_ISREG(etat.st_mode) &&
               ::access(Natif(chemin).c_str(), R_OK) == 0;
    }
    std::unique_ptr<TFluxEcriture> CreerUnique(const std::string& dossier, const std::string& debut,
                                               const std::string& fin, std::string& chemin) override {
        std::string modele = Natif(dossier + debut) + "XXXXXX" + Natif(fin);
        // O_EXCL (mis par mkostemps) : ni fichier existant ni lien, même pendant ; O_NOFOLLOW en plus.
        const int fd = ::mkostemps(modele.data(), static_cast<int>(Natif(fin).size()), O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            if (errno == EACCES || errno == EPERM || errno == EROFS)
                throw EDossierInterdit(MessageDossierInterdit(dossier));
            throw EEntreeSortie(Message("Impossible de créer le fichier ", dossier + debut + "XXXXXX" + fin));
        }
        chemin = Utf8VersCp1252(modele);
        return std::make_unique<TFluxDisque>(fd, chemin);
    }
    void Renommer(const std::string& de, const std::string& vers) override {
        const std::string cible = Natif(vers);
        // Le fichier remplacé garde ses droits ; un fichier neuf prend ceux de l'umask.
        struct stat etat {};
        if (::lstat(cible.c_str(), &etat) == 0 && S_ISREG(etat.st_mode))
            ::chmod(Natif(de).c_str(), etat.st_mode & 07777);
        else
            ::chmod(Natif(de).c_str(), 0666 & ~UmaskCourant());
        // rename() ne suit pas un lien : il le remplace.
        if (std::rename(Natif(de).c_str(), cible.c_str()) != 0)
            throw EEntreeSortie(Message("Impossible de remplacer le fichier ", vers));
    }
    void RendreDurables(const std::string& dossier) override {
        const std::string natif = dossier.empty() ? std::string(".") : Natif(dossier);
        const int fd = ::open(natif.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool ok = fd >= 0 && ::syncfs(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!ok) throw EEntreeSortie(Message("Impossible d'écrire dans le dossier ", NomDossier(dossier)));
    }
    void ViderDossier(const std::string& dossier) override {
        const std::string natif = dossier.empty() ? std::string(".") : Natif(dossier);
        const int fd = ::open(natif.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!ok) throw EEntreeSortie(Message("Impossible d'écrire dans le dossier ", NomDossier(dossier)));
    }
    bool Supprimer(const std::string& chemin) override { return std::remove(Natif(chemin).c_str()) == 0; }
};

TEtatFichier EtatDisque(const std::string& chemin) {
    struct stat etat {};
    if (::stat(Natif(chemin).c_str(), &etat) != 0 || !S_ISREG(etat.st_mode)) return {};
    return {true, std::int64_t{etat.st_mtim.tv_sec} * 1000000000 + etat.st_mtim.tv_nsec,
            static_cast<std::int64_t>(etat.st_size)};
}

std::vector<std::string> ListerDisque(const std::string& dossier) {
    const std::string natif = dossier.empty() ? std::string(".") : Natif(dossier);
    DIR* d = ::opendir(natif.c_str());
    if (d == nullptr) {
        if (errno == ENOENT || errno == ENOTDIR) throw EFichierIntrouvable(Ansi("Fichier introuvable"));
        throw EEntreeSortie(Message("Impossible de lire le dossier ", dossier));
    }
    std::vector<std::string> noms;
    const std::string prefixe = natif.back() == '/' ? natif : natif + "/";
    while (const dirent* e = ::readdir(d)) {
        const std::string nom = e->d_name;
        if (nom == "." || nom == "..") continue;
        // d_type n'est pas toujours renseigné : stat en cas de doute (un lien vers un fichier compte).
        if (e->d_type != DT_REG) {
            struct stat etat {};
            if (::stat((prefixe + nom).c_str(), &etat) != 0 || !S_ISREG(etat.st_mode)) continue;
        }
        noms.push_back(Utf8VersCp1252(nom));
    }
    ::closedir(d);
    std::sort(noms.begin(), noms.end());
    return noms;
}

TAccesFichiers*& AccesCourant() {
    static TAccesFichiers* courant = &AccesDisque();
    return courant;
}

}  // namespace

TAccesFichiers& AccesDisque() {
    static TAccesDisque disque;
    return disque;
}

TAccesFichiers& Acces() { return *AccesCourant(); }

TEtatFichier TAccesFichiers::Etat(const std::string& chemin) { return EtatDisque(chemin); }

std::vector<std::string> TAccesFichiers::Lister(const std::string& dossier) { return ListerDisque(dossier); }

TEtatFichier EtatFichier(const std::string& chemin) { return Acces().Etat(chemin); }

std::vector<std::string> FichiersDuDossier(const std::string& dossier) { return Acces().Lister(dossier); }

void TAccesFichiers::CreerDossier(const std::string& dossier) {
    const std::string natif = Natif(dossier);
    if (::mkdir(natif.c_str(), 0777) == 0) return;
    const int erreur = errno;
    struct stat etat {};
    if (erreur == EEXIST && ::stat(natif.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode)) return;
    if (erreur == EACCES || erreur == EPERM || erreur == EROFS)
        throw EAccesRefuse(Ansi("Impossible de créer le dossier ") + NomDossier(dossier) +
                           Ansi(" : vous n'avez pas le droit d'y écrire"));
    throw EEntreeSortie(Message("Impossible de créer le dossier ", NomDossier(dossier)));
}

void CreerDossier(const std::string& dossier) { Acces().CreerDossier(dossier); }

TRemplaceAcces::TRemplaceAcces(TAccesFichiers& nouveau) : ancien_(AccesCourant()) { AccesCourant() = &nouveau; }

TRemplaceAcces::~TRemplaceAcces() { AccesCourant() = ancien_; }

// Une erreur de lecture nomme toujours son fichier ("Fichier introuvable" seul ne dit pas lequel).
TTexteDecode LireTexteFichier(const std::string& chemin) {
    return DansFichier(chemin, [&] { return DecoderTexte(Acces().Lire(chemin), chemin); });
}

std::string LireFichier(const std::string& chemin) { return LireTexteFichier(chemin).Octets; }

TCodage CodageFichier(const std::string& chemin) {
    try {
        return DetecterCodage(Acces().Lire(chemin));
    } catch (const EFichierIntrouvable&) {
        return TCodage::Windows1252;
    }
}

TLignes LireLignesFichier(const std::string& chemin) { return DecouperLignes(LireFichier(chemin)); }

bool FichierLisible(const std::string& chemin) { return Acces().Existe(chemin); }

namespace {

// Nom des brouillons : court (la cible peut déjà avoir la longueur maximale d'un nom),
// caché, et reconnaissable s'il en restait un après une coupure de courant.
constexpr const char* kBrouillonDebut = ".krt-";
constexpr const char* kBrouillonFin = ".tmp~";

// Un lien posé par l'arbitre (krt.ini rangé ailleurs...) reste un lien : on remplace le
// fichier qu'il désigne, avec un brouillon dans le dossier de celui-ci.
std::string CheminReel(const std::string& chemin) {
    const std::string reel = CheminResolu(Natif(chemin));
    return reel.empty() ? chemin : Utf8VersCp1252(reel);
}

// Renommer un brouillon sur un fichier que l'on n'a pas le droit d'écrire le
// remplacerait quand même (et changerait son propriétaire) : on refuse avant.
void ControlerEcriture(const std::string& cible, const std::string& montre) {
    struct stat etat {};
    if (::lstat(Natif(cible).c_str(), &etat) != 0) return;
    if (::faccessat(AT_FDCWD, Natif(cible).c_str(), W_OK, AT_EACCESS) == 0) return;
    if (errno == EACCES || errno == EPERM || errno == EROFS)
        throw EAccesRefuse(Ansi("Impossible d'écrire le fichier ") + montre +
                           Ansi(" : vous n'avez pas le droit de le modifier"));
}

// Écrit les morceaux dans un brouillon au nom unique, le vide sur le disque, puis le
// renomme sur la cible.
template <class TMorceaux>
void RemplacerParBrouillon(const std::string& chemin, std::uintmax_t taille, const TMorceaux& morceaux) {
    VerifierTailleAEcrire(taille, chemin);
    const std::string cible = CheminReel(chemin);
    ControlerEcriture(cible, chemin);
    std::string tmp;
    try {
        auto flux = Acces().CreerUnique(DossierDe(cible), kBrouillonDebut, kBrouillonFin, tmp);
        morceaux(*flux);
        flux->Vider();
        flux->Fermer();
        Acces().Renommer(tmp, cible);
    } catch (const EAccesRefuse&) {
        if (!tmp.empty()) Acces().Supprimer(tmp);
        throw;
    } catch (const EKrt&) {
        if (!tmp.empty()) Acces().Supprimer(tmp);
        throw EEntreeSortie(Message("Impossible d'écrire le fichier ", chemin));
    }
}

void EcrireLignes(TFluxEcriture& flux, const TLignes& lignes) {
    // Une écriture par ligne : une panne peut survenir à la n-ième.
    for (const auto& ligne : lignes) flux.Ecrire(ligne + "\r\n");
}

}  // namespace

void EcrireLignesFichier(const std::string& chemin, const TLignes& lignes) {
    RemplacerParBrouillon(chemin, TailleDesLignes(lignes),
                          [&lignes](TFluxEcriture& flux) { EcrireLignes(flux, lignes); });
}

void EcrireOctetsFichier(const std::string& chemin, std::string_view octets) {
    RemplacerParBrouillon(chemin, octets.size(), [octets](TFluxEcriture& flux) { flux.Ecrire(octets); });
}

std::string EcrireFichierUnique(const std::string& dossier, const std::string& debut, const std::string& fin,
                                const TLignes& lignes) {
    VerifierTailleAEcrire(TailleDesLignes(lignes), dossier + debut + "XXXXXX" + fin);
    std::string chemin;
    try {
        auto flux = Acces().CreerUnique(dossier, debut, fin, chemin);
        EcrireLignes(*flux, lignes);
        flux->Vider();
        flux->Fermer();
        return chemin;
    } catch (const EAccesRefuse&) {
        if (!chemin.empty()) Acces().Supprimer(chemin);
        throw;
    } catch (const EKrt&) {
        if (!chemin.empty()) Acces().Supprimer(chemin);
        throw EEntreeSortie(Message("Impossible d'écrire le fichier ",
                                    chemin.empty() ? dossier + debut + "XXXXXX" + fin : chemin));
    }
}

// ---- Lot d'écritures ----

TLotEcritures::TLotEcritures(std::string dossier) : dossier_(std::move(dossier)) {}

TLotEcritures::~TLotEcritures() { Abandonner(); }

void TLotEcritures::Abandonner() {
    for (const TEnAttente& e : attente_)
        if (!e.Brouillon.empty()) Acces().Supprimer(e.Brouillon);
    attente_.clear();
}

void TLotEcritures::Ajouter(const std::string& nom, const TLignes& lignes) {
    VerifierTailleAEcrire(TailleDesLignes(lignes), dossier_ + nom);
    AjouterAvec(nom, [&lignes](TFluxEcriture& flux) { EcrireLignes(flux, lignes); });
}

void TLotEcritures::AjouterOctets(const std::string& nom, std::string_view octets) {
    VerifierTailleAEcrire(octets.size(), dossier_ + nom);
    AjouterAvec(nom, [octets](TFluxEcriture& flux) { flux.Ecrire(octets); });
}

void TLotEcritures::AjouterAvec(const std::string& nom, const std::function<void(TFluxEcriture&)>& ecrire) {
    TEnAttente e;
    e.Cible = dossier_ + nom;
    ControlerEcriture(e.Cible, e.Cible);
    try {
        auto flux = Acces().CreerUnique(dossier_, kBrouillonDebut, kBrouillonFin, e.Brouillon);
        ecrire(*flux);
        // Écriture lancée tout de suite, attendue une seule fois pour tout le lot.
        flux->LancerVidage();
        flux->Fermer();
    } catch (const EKrt& erreur) {
        // Seul ce fichier est perdu : ceux déjà ajoutés restent au lot.
        if (!e.Brouillon.empty()) Acces().Supprimer(e.Brouillon);
        if (dynamic_cast<const EAccesRefuse*>(&erreur)) throw;
        throw EEntreeSortie(Message("Impossible d'écrire le fichier ", e.Cible));
    }
    attente_.push_back(std::move(e));
}

void TLotEcritures::Valider() {
    if (attente_.empty()) return;
    std::size_t i = 0;
    try {
        // Tous durables d'abord, en un seul passage, avant qu'aucun ne soit en place.
        Acces().RendreDurables(dossier_);
        // Puis en place dans l'ordre : un fichier n'est neuf que si les précédents le sont.
        for (; i < attente_.size(); ++i) {
            Acces().Renommer(attente_[i].Brouillon, attente_[i].Cible);
            attente_[i].Brouillon.clear();
        }
    } catch (const EKrt&) {
        const std::string cible = attente_[i].Cible;
        const bool renomme = i > 0;
        Abandonner();
        if (renomme) Acces().ViderDossier(dossier_);
        throw EEntreeSortie(Message("Impossible d'écrire le fichier ", cible));
    }
    attente_.clear();
    Acces().ViderDossier(dossier_);
}

// ---- Nature, noms, verrou, dossier privé ----

TNature NatureDe(const std::string& chemin) {
    struct stat etat {};
    if (::lstat(Natif(chemin).c_str(), &etat) != 0) return TNature::Absent;
    if (S_ISLNK(etat.st_mode)) return TNature::Lien;
    return S_ISREG(etat.st_mode) ? TNature::Fichier : TNature::Autre;
}

bool NomDeFichierPossible(const std::string& nom) {
    const std::string natif = Natif(nom);
    return !natif.empty() && natif.size() <= NAME_MAX;
}

TVerrouFichier::TVerrouFichier(const std::string& chemin) {
    const std::string natif = Natif(chemin);
    for (;;) {
        const int fd = ::open(natif.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR) throw EFichierIntrouvable(Ansi("Fichier introuvable"));
            throw EEntreeSortie(Message("Impossible de verrouiller le fichier ", chemin));
        }
        int r;
        do r = ::flock(fd, LOCK_EX);
        while (r != 0 && errno == EINTR);
        if (r != 0) {
            ::close(fd);
            throw EEntreeSortie(Message("Impossible de verrouiller le fichier ", chemin));
        }
        // Un autre bureau a pu remplacer le fichier pendant l'attente : le verrou doit
        // porter sur celui qui est en place.
        struct stat tenu {};
        struct stat enPlace {};
        if (::fstat(fd, &tenu) == 0 && ::stat(natif.c_str(), &enPlace) == 0 && tenu.st_dev == enPlace.st_dev &&
            tenu.st_ino == enPlace.st_ino) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

TVerrouFichier::~TVerrouFichier() {
    if (fd_ >= 0) ::close(fd_);  // la fermeture rend le verrou
}

void AjouterAuFichierVerrouille(const std::string& chemin, std::string_view octets) {
    const std::string natif = Natif(chemin);
    const int fd = ::open(natif.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            throw EAccesRefuse(Ansi("Impossible d'écrire le fichier ") + chemin +
                               Ansi(" : vous n'avez pas le droit de le modifier"));
        throw EEntreeSortie(Message("Impossible d'ouvrir le fichier ", chemin));
    }
    const auto echec = [&](const char* texte) {
        ::close(fd);
        throw EEntreeSortie(Message(texte, chemin));
    };
    struct flock verrou {};
    verrou.l_type = F_WRLCK;
    verrou.l_whence = SEEK_SET;
    int r;
    do r = ::fcntl(fd, F_SETLKW, &verrou);
    while (r != 0 && errno == EINTR);
    if (r != 0) echec("Impossible de verrouiller le fichier ");
    do r = ::flock(fd, LOCK_EX);
    while (r != 0 && errno == EINTR);
    if (r != 0) echec("Impossible de verrouiller le fichier ");
    struct stat etat {};
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) echec("Ce n'est pas un fichier ordinaire : ");
    const off_t avant = etat.st_size;
    std::string_view reste = octets;
    bool ecrit = true;
    while (!reste.empty()) {
        const ssize_t n = ::write(fd, reste.data(), reste.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ecrit = false;
            break;
        }
        reste.remove_prefix(static_cast<std::size_t>(n));
    }
    if (!ecrit || ::fsync(fd) != 0) {
        // Un message à moitié écrit abîmerait la boîte : on le retire.
        if (::ftruncate(fd, avant) == 0) ::fsync(fd);
        echec("Impossible d'écrire le fichier ");
    }
    ::close(fd);  // la fermeture rend les verrous
}

namespace {

bool DossierAMoiSeul(const std::string& natif) {
    struct stat etat {};
    return ::lstat(natif.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode) && etat.st_uid == ::geteuid() &&
           (etat.st_mode & 077) == 0;
}

// Un dossier où créer le nôtre sans qu'un autre utilisateur puisse le renommer ou le
// remplacer : lui et chacun de ses parents appartiennent à l'utilisateur ou à root, et
// personne d'autre n'y écrit, sauf dans un dossier partagé à bit collant (/tmp), où nul ne
// touche aux entrées des autres. La même vérification qu'OpenSSH fait de ses fichiers.
bool DossierSur(const std::string& reel) {
    if (reel.empty() || reel[0] != '/') return false;
    std::string chemin = reel;
    for (;;) {
        struct stat etat {};
        if (::lstat(chemin.c_str(), &etat) != 0 || !S_ISDIR(etat.st_mode)) return false;
        if (etat.st_uid != 0 && etat.st_uid != ::geteuid()) return false;
        if ((etat.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (etat.st_mode & S_ISVTX) == 0) return false;
        if (chemin == "/") return true;
        const std::size_t p = chemin.rfind('/');
        chemin = p == 0 ? std::string("/") : chemin.substr(0, p);
    }
}

// Notre dossier du cache de l'utilisateur ($XDG_CACHE_HOME, sinon ~/.cache) : le recours
// quand le dossier temporaire appartient à un autre (root après su sans « - », sudo -E).
std::string DossierDuCache() {
    std::string cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
        cache = xdg;
    } else if (const char* maison = std::getenv("HOME"); maison != nullptr && maison[0] == '/') {
        cache = std::string(maison) + "/.cache";
    } else {
        return {};
    }
    ::mkdir(cache.c_str(), 0700);
    const std::string reel = CheminResolu(cache);
    if (!DossierSur(reel)) return {};
    const std::string dossier = (reel == "/" ? std::string() : reel) + "/krt-arbitre";
    ::mkdir(dossier.c_str(), 0700);
    struct stat etat {};
    if (::lstat(dossier.c_str(), &etat) != 0 || !S_ISDIR(etat.st_mode) || etat.st_uid != ::geteuid()) return {};
    if ((etat.st_mode & 077) != 0 && ::chmod(dossier.c_str(), 0700) != 0) return {};
    return dossier;
}

struct TDossierPriveCree {
    std::string Natif;
    bool Effacer = false;  // créé par mkdtemp pour ce programme seul
    ~TDossierPriveCree() {
        if (Effacer && !Natif.empty()) ::rmdir(Natif.c_str());  // seulement s'il est vide
    }
};

}  // namespace

std::string DossierPrive() {
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr && xdg[0] == '/') {
        const std::string reel = CheminResolu(xdg);
        if (DossierAMoiSeul(reel) && DossierSur(reel)) return Utf8VersCp1252(reel) + "/";
    }
    static TDossierPriveCree cree;
    if (cree.Natif.empty() || !DossierAMoiSeul(cree.Natif) || !DossierSur(cree.Natif)) {
        cree = {};
        std::error_code erreur;
        std::filesystem::path temporaire = std::filesystem::temp_directory_path(erreur);
        if (erreur || temporaire.empty()) temporaire = "/tmp";
        const std::string parent = CheminResolu(temporaire.string());
        std::string modele = (parent == "/" ? std::string() : parent) + "/krt-XXXXXX";
        // mkdtemp crée le dossier avec les droits 0700, sous un nom que personne n'a pu prévoir.
        if (DossierSur(parent) && ::mkdtemp(modele.data()) != nullptr) {
            cree.Natif = modele;
            cree.Effacer = true;
        } else if (const std::string cache = DossierDuCache(); !cache.empty()) {
            cree.Natif = cache;
        } else {
            throw EDossierInterdit(Ansi("Aucun dossier privé pour le message : le dossier temporaire ") +
                                   Utf8VersCp1252(temporaire.string()) +
                                   Ansi(" et le cache de l'utilisateur (XDG_CACHE_HOME, ~/.cache) appartiennent "
                                        "à un autre utilisateur ou lui sont ouverts en écriture"));
        }
    }
    return Utf8VersCp1252(cree.Natif) + "/";
}

void EcrireLignesFichierCodees(const std::string& chemin, const TLignes& lignes, TCodage codage) {
    if (codage == TCodage::Windows1252)
        EcrireLignesFichier(chemin, lignes);
    else
        EcrireOctetsFichier(chemin, CoderTexte(JoindreLignes(lignes), codage));
}

std::string DossierDe(const std::string& chemin) {
    const std::size_t p = chemin.rfind('/');
    return p == std::string::npos ? std::string() : chemin.substr(0, p + 1);
}

}  // namespace krt

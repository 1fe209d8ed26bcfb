#include "texte/fichiers.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "texte/cp1252.h"
#include "texte/erreurs.h"

namespace krt {

namespace {

std::string Natif(const std::string& chemin) { return Cp1252VersUtf8(chemin); }

std::string Message(const char* debut, const std::string& chemin) {
    return Ansi(debut) + chemin;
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
    void Fermer() override {
        const int fd = fd_;
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0)
            throw EEntreeSortie(Message("Impossible d'écrire le fichier ", chemin_));
    }

private:
    int fd_;
    std::string chemin_;
};

class TAccesDisque : public TAccesFichiers {
public:
    std::string Lire(const std::string& chemin) override {
        const int fd = ::open(Natif(chemin).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR) throw EFichierIntrouvable(Ansi("Fichier introuvable"));
            throw EEntreeSortie(Message("Impossible de lire le fichier ", chemin));
        }
        std::string contenu;
        char tampon[65536];
        for (;;) {
            const ssize_t n = ::read(fd, tampon, sizeof tampon);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ::close(fd);
                throw EEntreeSortie(Message("Impossible de lire le fichier ", chemin));
            }
            if (n == 0) break;
            contenu.append(tampon, static_cast<std::size_t>(n));
        }
        ::close(fd);
        return contenu;
    }
    bool Existe(const std::string& chemin) override {
        struct stat etat {};
        return ::stat(Natif(chemin).c_str(), &etat) == 0 && S_ISREG(etat.st_mode) &&
               ::access(Natif(chemin).c_str(), R_OK) == 0;
    }
    std::unique_ptr<TFluxEcriture> Creer(const std::string& chemin) override {
        const int fd = ::open(Natif(chemin).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) throw EEntreeSortie(Message("Impossible de créer le fichier ", chemin));
        return std::make_unique<TFluxDisque>(fd, chemin);
    }
    void Renommer(const std::string& de, const std::string& vers) override {
        std::string cible = Natif(vers);
        // Un lien symbolique reste un lien : on remplace le fichier qu'il désigne.
        if (char* reel = ::realpath(cible.c_str(), nullptr)) {
            cible = reel;
            std::free(reel);
        }
        // Le fichier remplacé garde ses droits.
        struct stat etat {};
        if (::stat(cible.c_str(), &etat) == 0) ::chmod(Natif(de).c_str(), etat.st_mode & 07777);
        if (std::rename(Natif(de).c_str(), cible.c_str()) != 0)
            throw EEntreeSortie(Message("Impossible de remplacer le fichier ", vers));
    }
    bool Supprimer(const std::string& chemin) override {
        return std::remove(Natif(chemin).c_str()) == 0;
    }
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

TRemplaceAcces::TRemplaceAcces(TAccesFichiers& nouveau) : ancien_(AccesCourant()) {
    AccesCourant() = &nouveau;
}

TRemplaceAcces::~TRemplaceAcces() { AccesCourant() = ancien_; }

std::string LireFichier(const std::string& chemin) { return Acces().Lire(chemin); }

TLignes LireLignesFichier(const std::string& chemin) { return DecouperLignes(LireFichier(chemin)); }

bool FichierLisible(const std::string& chemin) { return Acces().Existe(chemin); }

namespace {

// Écrit les morceaux dans le brouillon, le vide sur le disque, puis le renomme sur la cible.
template <class TMorceaux>
void RemplacerParBrouillon(const std::string& chemin, const std::string& brouillon, const TMorceaux& morceaux) {
    const std::string tmp = brouillon.empty() ? chemin + ".tmp~" : brouillon;
    try {
        auto flux = Acces().Creer(tmp);
        morceaux(*flux);
        flux->Vider();
        flux->Fermer();
        Acces().Renommer(tmp, chemin);
    } catch (const EKrt&) {
        Acces().Supprimer(tmp);
        throw EEntreeSortie(Message("Impossible d'écrire le fichier ", chemin));
    }
}

}  // namespace

void EcrireLignesFichier(const std::string& chemin, const TLignes& lignes, const std::string& brouillon) {
    // Une écriture par ligne : une panne peut survenir à la n-ième.
    RemplacerParBrouillon(chemin, brouillon, [&lignes](TFluxEcriture& flux) {
        for (const auto& ligne : lignes) flux.Ecrire(ligne + "\r\n");
    });
}

void EcrireOctetsFichier(const std::string& chemin, std::string_view octets, const std::string& brouillon) {
    RemplacerParBrouillon(chemin, brouillon, [octets](TFluxEcriture& flux) { flux.Ecrire(octets); });
}

std::string DossierDe(const std::string& chemin) {
    const std::size_t p = chemin.rfind('/');
    return p == std::string::npos ? std::string() : chemin.substr(0, p + 1);
}

}  // namespace krt

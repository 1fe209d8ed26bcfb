#pragma once
// Un travail réparti sur plusieurs fils d'exécution, sans Qt : le tableau de la journée (une
// équipe par indice) et le relevé du courrier (un message par indice) s'en servent.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace krt {

// Autant de fils que de cœurs, `plafond` au plus (1 au moins).
inline unsigned FilsDisponibles(unsigned plafond) {
    return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(1u, plafond));
}

// f(i) pour i de 0 à n - 1, réparti sur `fils` fils d'exécution, le fil appelant compris. Un fil
// que le système refuse (limite de processus) laisse sa part aux autres. Une exception de f
// est relancée une fois tous les fils arrêtés (des indices peuvent alors n'avoir pas été faits).
template <class F>
void PourChaque(std::size_t n, unsigned fils, const F& f) {
    const auto nombre = static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(fils, n)));
    std::atomic<std::size_t> suivant{0};
    std::vector<std::exception_ptr> erreurs(nombre);
    auto travail = [&](unsigned k) {
        try {
            for (std::size_t i = suivant++; i < n; i = suivant++) f(i);
        } catch (...) {
            erreurs[k] = std::current_exception();
            suivant = n;  // les autres s'arrêtent à leur prochain indice
        }
    };
    {
        std::vector<std::jthread> autres;
        for (unsigned k = 1; k < nombre; ++k) {
            try {
                autres.emplace_back(travail, k);
            } catch (const std::system_error&) {
                break;
            }
        }
        travail(0);
    }
    for (const std::exception_ptr& e : erreurs)
        if (e) std::rethrow_exception(e);
}

}  // namespace krt

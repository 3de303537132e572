// The closed-form 3 dB estimates, which hold for beamwidths measured at 3 dB below the peak.
#pragma once

namespace models {

// Kraus: 41253 / (E H), in dB, beamwidths in degrees; rounded to single precision.
float kraus_db(float e_plane, float h_plane);

// Tai and Pereira: 72815 / (E^2 + H^2), in dB, beamwidths in degrees; rounded to single precision.
float tai_pereira_db(float e_plane, float h_plane);

}  // namespace models

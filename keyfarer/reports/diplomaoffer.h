#pragma once

// Which results earn a certificate. A certificate says the user completed a test (or typed
// freely) at a speed and accuracy that pass his own marks, so it is offered only for a result
// that:
//   - is a test (kinds 30, 31, 32, 36, 37) or free typing (99), and not a game;
//   - ran to its end: the text was finished (end reason 5) or the time ran out (1); a stopped
//     or aborted exercise proves nothing about either;
//   - meets the pass mark as the result page grades it: the gross speed reaches the pass speed
//     and the correct keystrokes reach the pass accuracy.
// Otherwise the offer names the reason as an interface text key, for the message shown
// instead of the certificate.

#include <string>

namespace kf {

class CResultRecord;
class CUserProfile;

struct DiplomaOffer
{
    bool offered = false;
    std::u16string reasonKey; // empty when offered
};

DiplomaOffer OfferDiploma(const CResultRecord& record, const CUserProfile& options);

} // namespace kf

// The yes/no reply classifier.
#pragma once

namespace dialogue {

inline constexpr int reply_length = 20;

// 1 for yes, -1 for no, 0 for neither: the first of y, n, s, d, j (either case) in the reply
// decides; n alone means no.
int classify_reply(const char (&reply)[reply_length]);

// Reads a reply line from the console and classifies it.
int NYES();

}  // namespace dialogue

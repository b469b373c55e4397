#include "SimpleIt.hpp"

void SimpleIteration(TMatrix, TVector, int, long double, TVector&, int& K) { K = 0; }

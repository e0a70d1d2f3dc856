#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "stats/KernelState.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::stats {
namespace {

struct C1 {
    double x, expected;
};
struct C2 {
    double a, b, expected;
};
struct C3 {
    double a, b, c, expected;
};

// Expected values from R 4.2 (the call beside each).
const C1 kNormProb2[] = {
    {0, 1},  // 2*pnorm(-abs(0))
    {0.5, 0.61707507745197387},  // 2*pnorm(-abs(0.5))
    {-1, 0.31731050786291409},  // 2*pnorm(-abs(-1))
    {1.644854, 0.099999923050826112},  // 2*pnorm(-abs(1.644854))
    {1.959964, 0.049999998192884809},  // 2*pnorm(-abs(1.959964))
    {-2.575829, 0.010000008778481628},  // 2*pnorm(-abs(-2.575829))
    {3.290527, 0.00099999904562039625},  // 2*pnorm(-abs(3.290527))
    {4, 6.3342483666239849e-05},  // 2*pnorm(-abs(4))
    {5.5, 3.7979124931775442e-08},  // 2*pnorm(-abs(5.5))
};

const C1 kLogGamma[] = {
    {0.01, 4.5994798780420219},  // lgamma(0.01)
    {0.3, 1.0957979948180756},  // lgamma(0.3)
    {0.5, 0.57236494292470008},  // lgamma(0.5)
    {1, 0},  // lgamma(1)
    {1.5, -0.12078223763524518},  // lgamma(1.5)
    {2, 0},  // lgamma(2)
    {3.7, 1.4280723266653881},  // lgamma(3.7)
    {10, 12.801827480081469},  // lgamma(10)
    {33.3, 82.603723581654933},  // lgamma(33.3)
    {171, 706.57306224578747},  // lgamma(171)
    {1000, 5905.2204232091808},  // lgamma(1000)
    {50000, 490984.42327157181},  // lgamma(50000)
};

const C3 kBetaI[] = {
    {0.5, 0.5, 0.05, 0.14356629312870622},  // pbeta(0.05, 0.5, 0.5)
    {0.5, 0.5, 0.4, 0.43590578315102485},  // pbeta(0.4, 0.5, 0.5)
    {0.5, 0.5, 0.9, 0.79516723530086664},  // pbeta(0.9, 0.5, 0.5)
    {0.5, 3, 0.05, 0.40549695229472749},  // pbeta(0.05, 0.5, 3)
    {0.5, 3, 0.4, 0.90757368846832498},  // pbeta(0.4, 0.5, 3)
    {0.5, 3, 0.9, 0.99967502532072894},  // pbeta(0.9, 0.5, 3)
    {0.5, 40, 0.05, 0.95655513035791917},  // pbeta(0.05, 0.5, 40)
    {0.5, 40, 0.4, 0.99999999981531174},  // pbeta(0.4, 0.5, 40)
    {0.5, 40, 0.9, 1},  // pbeta(0.9, 0.5, 40)
    {1, 0.5, 0.05, 0.025320565519103611},  // pbeta(0.05, 1, 0.5)
    {1, 0.5, 0.4, 0.22540333075851657},  // pbeta(0.4, 1, 0.5)
    {1, 0.5, 0.9, 0.68377223398316211},  // pbeta(0.9, 1, 0.5)
    {1, 3, 0.05, 0.14262500000000003},  // pbeta(0.05, 1, 3)
    {1, 3, 0.4, 0.78400000000000003},  // pbeta(0.4, 1, 3)
    {1, 3, 0.9, 0.999},  // pbeta(0.9, 1, 3)
    {1, 40, 0.05, 0.8714878434348966},  // pbeta(0.05, 1, 40)
    {1, 40, 0.4, 0.99999999866325062},  // pbeta(0.4, 1, 40)
    {1, 40, 0.9, 1},  // pbeta(0.9, 1, 40)
    {2.5, 0.5, 0.05, 0.00019329504618162689},  // pbeta(0.05, 2.5, 0.5)
    {2.5, 0.5, 0.4, 0.040859403859295838},  // pbeta(0.4, 2.5, 0.5)
    {2.5, 0.5, 0.9, 0.48958974456442772},  // pbeta(0.9, 2.5, 0.5)
    {2.5, 3, 0.05, 0.0040939260197427833},  // pbeta(0.05, 2.5, 3)
    {2.5, 3, 0.4, 0.41236100688595689},  // pbeta(0.4, 2.5, 3)
    {2.5, 3, 0.9, 0.99416080365081028},  // pbeta(0.9, 2.5, 3)
    {2.5, 40, 0.05, 0.47613079714033862},  // pbeta(0.05, 2.5, 40)
    {2.5, 40, 0.4, 0.99999992884283873},  // pbeta(0.4, 2.5, 40)
    {2.5, 40, 0.9, 1},  // pbeta(0.9, 2.5, 40)
    {10, 0.5, 0.05, 1.7611787432591015e-14},  // pbeta(0.05, 10, 0.5)
    {10, 0.5, 0.4, 2.3182699069648109e-05},  // pbeta(0.4, 10, 0.5)
    {10, 0.5, 0.9, 0.15164090963470997},  // pbeta(0.9, 10, 0.5)
    {10, 3, 0.05, 5.8728027343750071e-12},  // pbeta(0.05, 10, 3)
    {10, 3, 0.4, 0.002810183680000005},  // pbeta(0.4, 10, 3)
    {10, 3, 0.9, 0.88913002225500004},  // pbeta(0.9, 10, 3)
    {10, 40, 0.05, 0.00013277984800541033},  // pbeta(0.05, 10, 40)
    {10, 40, 0.4, 0.99895473378222288},  // pbeta(0.4, 10, 40)
    {10, 40, 0.9, 1},  // pbeta(0.9, 10, 40)
    {60, 0.5, 0.05, 6.4654084518829021e-80},  // pbeta(0.05, 60, 0.5)
    {60, 0.5, 0.4, 1.2405844259734239e-25},  // pbeta(0.4, 60, 0.5)
    {60, 0.5, 0.9, 0.00038757670800621826},  // pbeta(0.9, 60, 0.5)
    {60, 3, 0.05, 1.4828199432215277e-75},  // pbeta(0.05, 60, 3)
    {60, 3, 0.4, 9.2487683946714479e-22},  // pbeta(0.4, 60, 3)
    {60, 3, 0.9, 0.045464360587835102},  // pbeta(0.9, 60, 3)
    {60, 40, 0.05, 6.6758768701825224e-52},  // pbeta(0.05, 60, 40)
    {60, 40, 0.4, 2.7811432281368038e-05},  // pbeta(0.4, 60, 40)
    {60, 40, 0.9, 0.999999999999998},  // pbeta(0.9, 60, 40)
};

const C2 kTProb[] = {
    {1, 0.2, 0.87433408362199772},  // 2*pt(-abs(0.2), 1)
    {1, 1.5, 0.3743340836219976},  // 2*pt(-abs(1.5), 1)
    {1, 2.2, 0.27159949756018364},  // 2*pt(-abs(2.2), 1)
    {1, -4, 0.15595826075473865},  // 2*pt(-abs(-4), 1)
    {1, 9, 0.070446574954554544},  // 2*pt(-abs(9), 1)
    {2, 0.2, 0.85997199159719906},  // 2*pt(-abs(0.2), 2)
    {2, 1.5, 0.27239312489100093},  // 2*pt(-abs(1.5), 2)
    {2, 2.2, 0.15880897580794015},  // 2*pt(-abs(2.2), 2)
    {2, -4, 0.05719095841793663},  // 2*pt(-abs(-4), 2)
    {2, 9, 0.012121660092786868},  // 2*pt(-abs(9), 2)
    {4.5, 0.2, 0.8501996118950621},  // 2*pt(-abs(0.2), 4.5)
    {4.5, 1.5, 0.20021908565615323},  // 2*pt(-abs(1.5), 4.5)
    {4.5, 2.2, 0.085115319023666466},  // 2*pt(-abs(2.2), 4.5)
    {4.5, -4, 0.01276448946562404},  // 2*pt(-abs(-4), 4.5)
    {4.5, 9, 0.0004811529471258794},  // 2*pt(-abs(9), 4.5)
    {10, 0.2, 0.84548919138034551},  // 2*pt(-abs(0.2), 10)
    {10, 1.5, 0.16450732644544017},  // 2*pt(-abs(1.5), 10)
    {10, 2.2, 0.052441068449353097},  // 2*pt(-abs(2.2), 10)
    {10, -4, 0.0025183326247366902},  // 2*pt(-abs(-4), 10)
    {10, 9, 4.1380490496820076e-06},  // 2*pt(-abs(9), 10)
    {29.73, 0.2, 0.84284235614989389},  // 2*pt(-abs(0.2), 29.73)
    {29.73, 1.5, 0.14416017175052465},  // 2*pt(-abs(1.5), 29.73)
    {29.73, 2.2, 0.035721694693754129},  // 2*pt(-abs(2.2), 29.73)
    {29.73, -4, 0.00038658970685512078},  // 2*pt(-abs(-4), 29.73)
    {29.73, 9, 5.4415798287161365e-10},  // 2*pt(-abs(9), 29.73)
    {120, 0.2, 0.84181911791441066},  // 2*pt(-abs(0.2), 120)
    {120, 1.5, 0.13624083523071984},  // 2*pt(-abs(1.5), 120)
    {120, 2.2, 0.029722397825236599},  // 2*pt(-abs(2.2), 120)
    {120, -4, 0.00010994384262421646},  // 2*pt(-abs(-4), 120)
    {120, 9, 4.1000235197664539e-15},  // 2*pt(-abs(9), 120)
    {5000, 0.2, 0.84148871460050578},  // 2*pt(-abs(0.2), 5000)
    {5000, 1.5, 0.13367753985321573},  // 2*pt(-abs(1.5), 5000)
    {5000, 2.2, 0.027852482466326572},  // 2*pt(-abs(2.2), 5000)
    {5000, -4, 6.4257183067983493e-05},  // 2*pt(-abs(-4), 5000)
    {5000, 9, 3.147643197264882e-19},  // 2*pt(-abs(9), 5000)
    {99999, 0.2, 0.84148098780973946},  // 2*pt(-abs(0.2), 99999)
    {99999, 1.5, 0.13361755955440072},  // 2*pt(-abs(1.5), 99999)
    {99999, 2.2, 0.027809173961850307},  // 2*pt(-abs(2.2), 99999)
    {99999, -4, 6.3387998012454953e-05},  // 2*pt(-abs(-4), 99999)
    {99999, 9, 2.2954093903619386e-19},  // 2*pt(-abs(9), 99999)
};

const C2 kCorrProb[] = {
    {1, 0.05, 0.96815573352667927},  // 2*pt(-abs(0.05*sqrt(1/(1-(0.05)^2))), 1)
    {1, -0.35, 0.77236316539197047},  // 2*pt(-abs(-0.35*sqrt(1/(1-(-0.35)^2))), 1)
    {1, 0.6, 0.59033447060173327},  // 2*pt(-abs(0.6*sqrt(1/(1-(0.6)^2))), 1)
    {1, 0.97, 0.15633186386191253},  // 2*pt(-abs(0.97*sqrt(1/(1-(0.97)^2))), 1)
    {3, 0.05, 0.93636455854316669},  // 2*pt(-abs(0.05*sqrt(3/(1-(0.05)^2))), 3)
    {3, -0.35, 0.56363948217270976},  // 2*pt(-abs(-0.35*sqrt(3/(1-(-0.35)^2))), 3)
    {3, 0.6, 0.28475697986529375},  // 2*pt(-abs(0.6*sqrt(3/(1-(0.6)^2))), 3)
    {3, 0.97, 0.0062094296980025722},  // 2*pt(-abs(0.97*sqrt(3/(1-(0.97)^2))), 3)
    {8, 0.05, 0.89089802758789061},  // 2*pt(-abs(0.05*sqrt(8/(1-(0.05)^2))), 8)
    {8, -0.35, 0.32147162670898433},  // 2*pt(-abs(-0.35*sqrt(8/(1-(-0.35)^2))), 8)
    {8, 0.6, 0.066687999999999997},  // 2*pt(-abs(0.6*sqrt(8/(1-(0.6)^2))), 8)
    {8, 0.97, 3.4177628531250131e-06},  // 2*pt(-abs(0.97*sqrt(8/(1-(0.97)^2))), 8)
    {28, 0.05, 0.79302195781715157},  // 2*pt(-abs(0.05*sqrt(28/(1-(0.05)^2))), 28)
    {28, -0.35, 0.057955083319159127},  // 2*pt(-abs(-0.35*sqrt(28/(1-(-0.35)^2))), 28)
    {28, 0.6, 0.00045705523940507773},  // 2*pt(-abs(0.6*sqrt(28/(1-(0.6)^2))), 28)
    {28, 0.97, 9.7506215702512936e-19},  // 2*pt(-abs(0.97*sqrt(28/(1-(0.97)^2))), 28)
    {200, 0.05, 0.47977429531248006},  // 2*pt(-abs(0.05*sqrt(200/(1-(0.05)^2))), 200)
    {200, -0.35, 3.2906965594617888e-07},  // 2*pt(-abs(-0.35*sqrt(200/(1-(-0.35)^2))), 200)
    {200, 0.6, 3.8635447613649744e-21},  // 2*pt(-abs(0.6*sqrt(200/(1-(0.6)^2))), 200)
    {200, 0.97, 8.369964398740847e-125},  // 2*pt(-abs(0.97*sqrt(200/(1-(0.97)^2))), 200)
};

const C3 kFProbExact[] = {
    {0.3, 1, 1, 0.68099427996002304},  // pf(0.3, 1, 1, lower.tail=FALSE)
    {1.2, 1, 1, 0.47102273016414348},  // pf(1.2, 1, 1, lower.tail=FALSE)
    {3.1, 1, 1, 0.32883246309383884},  // pf(3.1, 1, 1, lower.tail=FALSE)
    {8.5, 1, 1, 0.21035359089850203},  // pf(8.5, 1, 1, lower.tail=FALSE)
    {0.3, 1, 10, 0.59589524079910583},  // pf(0.3, 1, 10, lower.tail=FALSE)
    {1.2, 1, 10, 0.29900271591596012},  // pf(1.2, 1, 10, lower.tail=FALSE)
    {3.1, 1, 10, 0.10878345933495601},  // pf(3.1, 1, 10, lower.tail=FALSE)
    {8.5, 1, 10, 0.015419455550220779},  // pf(8.5, 1, 10, lower.tail=FALSE)
    {0.3, 3, 10, 0.82474007966552931},  // pf(0.3, 3, 10, lower.tail=FALSE)
    {1.2, 3, 10, 0.35913655522439492},  // pf(1.2, 3, 10, lower.tail=FALSE)
    {3.1, 3, 10, 0.076053846277726156},  // pf(3.1, 3, 10, lower.tail=FALSE)
    {8.5, 3, 10, 0.0041986874014991573},  // pf(8.5, 3, 10, lower.tail=FALSE)
    {0.3, 2, 50, 0.74214230266756165},  // pf(0.3, 2, 50, lower.tail=FALSE)
    {1.2, 2, 50, 0.30971906092801554},  // pf(1.2, 2, 50, lower.tail=FALSE)
    {3.1, 2, 50, 0.053807426258941055},  // pf(3.1, 2, 50, lower.tail=FALSE)
    {8.5, 2, 50, 0.00066432415054904393},  // pf(8.5, 2, 50, lower.tail=FALSE)
    {0.3, 5, 300, 0.91263941402135473},  // pf(0.3, 5, 300, lower.tail=FALSE)
    {1.2, 5, 300, 0.30911120001041403},  // pf(1.2, 5, 300, lower.tail=FALSE)
    {3.1, 5, 300, 0.0095886798150874152},  // pf(3.1, 5, 300, lower.tail=FALSE)
    {8.5, 5, 300, 1.5334815275184841e-07},  // pf(8.5, 5, 300, lower.tail=FALSE)
    {0.3, 10, 12, 0.96720650240000006},  // pf(0.3, 10, 12, lower.tail=FALSE)
    {1.2, 10, 12, 0.37695312500000011},  // pf(1.2, 10, 12, lower.tail=FALSE)
    {3.1, 10, 12, 0.033660431961879365},  // pf(3.1, 10, 12, lower.tail=FALSE)
    {8.5, 10, 12, 0.00048164438676680558},  // pf(8.5, 10, 12, lower.tail=FALSE)
    {0.3, 15, 19, 0.98907844856143634},  // pf(0.3, 15, 19, lower.tail=FALSE)
    {1.2, 15, 19, 0.34895224768122124},  // pf(1.2, 15, 19, lower.tail=FALSE)
    {3.1, 15, 19, 0.010922459906924508},  // pf(3.1, 15, 19, lower.tail=FALSE)
    {8.5, 15, 19, 1.6436032829651317e-05},  // pf(8.5, 15, 19, lower.tail=FALSE)
    {0.3, 3, 1e+05, 0.8254277004506485},  // pf(0.3, 3, 1e+05, lower.tail=FALSE)
    {1.2, 3, 1e+05, 0.30802802714741712},  // pf(1.2, 3, 1e+05, lower.tail=FALSE)
    {3.1, 3, 1e+05, 0.025561517871378059},  // pf(3.1, 3, 1e+05, lower.tail=FALSE)
    {8.5, 3, 1e+05, 1.2154453597859134e-05},  // pf(8.5, 3, 1e+05, lower.tail=FALSE)
    {0.3, 19, 1999, 0.99851948971797999},  // pf(0.3, 19, 1999, lower.tail=FALSE)
    {1.2, 19, 1999, 0.24775225546953761},  // pf(1.2, 19, 1999, lower.tail=FALSE)
    {3.1, 19, 1999, 7.1781715441614261e-06},  // pf(3.1, 19, 1999, lower.tail=FALSE)
    {8.5, 19, 1999, 1.5407978538436082e-23},  // pf(8.5, 19, 1999, lower.tail=FALSE)
};

const C3 kFProbPeizerPratt[] = {
    {0.5, 6, 2000, 0.80875286396433033},  // pf(0.5, 6, 2000, lower.tail=FALSE)
    {1.05, 6, 2000, 0.39082088034271084},  // pf(1.05, 6, 2000, lower.tail=FALSE)
    {1.6, 6, 2000, 0.14317550027911471},  // pf(1.6, 6, 2000, lower.tail=FALSE)
    {2.4, 6, 2000, 0.025836436812798298},  // pf(2.4, 6, 2000, lower.tail=FALSE)
    {4, 6, 2000, 0.00054925073394784135},  // pf(4, 6, 2000, lower.tail=FALSE)
    {11.9, 6, 2000, 3.6766910987965871e-13},  // pf(11.9, 6, 2000, lower.tail=FALSE)
    {0.5, 8, 5000, 0.85705133457733129},  // pf(0.5, 8, 5000, lower.tail=FALSE)
    {1.05, 8, 5000, 0.39558984678540637},  // pf(1.05, 8, 5000, lower.tail=FALSE)
    {1.6, 8, 5000, 0.11923450625588934},  // pf(1.6, 8, 5000, lower.tail=FALSE)
    {2.4, 8, 5000, 0.013952646768896515},  // pf(2.4, 8, 5000, lower.tail=FALSE)
    {4, 8, 5000, 9.6377791244714648e-05},  // pf(4, 8, 5000, lower.tail=FALSE)
    {11.9, 8, 5000, 6.035232843960755e-17},  // pf(11.9, 8, 5000, lower.tail=FALSE)
    {0.5, 2500, 7, 0.94837034193530845},  // pf(0.5, 2500, 7, lower.tail=FALSE)
    {1.05, 2500, 7, 0.53536710595721448},  // pf(1.05, 2500, 7, lower.tail=FALSE)
    {1.6, 2500, 7, 0.26435281345042388},  // pf(1.6, 2500, 7, lower.tail=FALSE)
    {2.4, 2500, 7, 0.10750641946501181},  // pf(2.4, 2500, 7, lower.tail=FALSE)
    {4, 2500, 7, 0.027676630377703147},  // pf(4, 2500, 7, lower.tail=FALSE)
    {11.9, 2500, 7, 0.00094773038042049961},  // pf(11.9, 2500, 7, lower.tail=FALSE)
    {0.5, 20, 20, 0.93523382720903703},  // pf(0.5, 20, 20, lower.tail=FALSE)
    {1.05, 20, 20, 0.45710169510126702},  // pf(1.05, 20, 20, lower.tail=FALSE)
    {1.6, 20, 20, 0.1507429068825977},  // pf(1.6, 20, 20, lower.tail=FALSE)
    {2.4, 20, 20, 0.028450475840468791},  // pf(2.4, 20, 20, lower.tail=FALSE)
    {4, 20, 20, 0.0015791205491671081},  // pf(4, 20, 20, lower.tail=FALSE)
    {11.9, 20, 20, 3.7566466536964714e-07},  // pf(11.9, 20, 20, lower.tail=FALSE)
    {0.5, 30, 30, 0.96886136152262359},  // pf(0.5, 30, 30, lower.tail=FALSE)
    {1.05, 30, 30, 0.44729353942899236},  // pf(1.05, 30, 30, lower.tail=FALSE)
    {1.6, 30, 30, 0.10191332234894723},  // pf(1.6, 30, 30, lower.tail=FALSE)
    {2.4, 30, 30, 0.0096013448694845516},  // pf(2.4, 30, 30, lower.tail=FALSE)
    {4, 30, 30, 0.00014180644939308122},  // pf(4, 30, 30, lower.tail=FALSE)
    {11.9, 30, 30, 5.9295264214294019e-10},  // pf(11.9, 30, 30, lower.tail=FALSE)
    {0.5, 40, 200, 0.99468004252786291},  // pf(0.5, 40, 200, lower.tail=FALSE)
    {1.05, 40, 200, 0.39965726906031668},  // pf(1.05, 40, 200, lower.tail=FALSE)
    {1.6, 40, 200, 0.019354529266939483},  // pf(1.6, 40, 200, lower.tail=FALSE)
    {2.4, 40, 200, 3.8001969996087695e-05},  // pf(2.4, 40, 200, lower.tail=FALSE)
    {4, 40, 200, 3.8584431566438714e-11},  // pf(4, 40, 200, lower.tail=FALSE)
    {11.9, 40, 200, 8.7207457817763657e-35},  // pf(11.9, 40, 200, lower.tail=FALSE)
    {0.5, 120, 60, 0.99933236881718901},  // pf(0.5, 120, 60, lower.tail=FALSE)
    {1.05, 120, 60, 0.42384307206347166},  // pf(1.05, 120, 60, lower.tail=FALSE)
    {1.6, 120, 60, 0.022218093383162368},  // pf(1.6, 120, 60, lower.tail=FALSE)
    {2.4, 120, 60, 0.00012930763572465478},  // pf(2.4, 120, 60, lower.tail=FALSE)
    {4, 120, 60, 1.3268337145090772e-08},  // pf(4, 120, 60, lower.tail=FALSE)
    {11.9, 120, 60, 6.3080199758753584e-20},  // pf(11.9, 120, 60, lower.tail=FALSE)
    {0.5, 300, 3000, 0.99999999999990252},  // pf(0.5, 300, 3000, lower.tail=FALSE)
    {1.05, 300, 3000, 0.27533805297557085},  // pf(1.05, 300, 3000, lower.tail=FALSE)
    {1.6, 300, 3000, 2.1145632355683966e-09},  // pf(1.6, 300, 3000, lower.tail=FALSE)
    {2.4, 300, 3000, 4.1612668276560909e-31},  // pf(2.4, 300, 3000, lower.tail=FALSE)
    {4, 300, 3000, 4.5205969881944756e-85},  // pf(4, 300, 3000, lower.tail=FALSE)
    {11.9, 300, 3000, 0},  // pf(11.9, 300, 3000, lower.tail=FALSE)
};

const C2 kChiSqProb[] = {
    {1, 0.0157908, 0.89999991840018989},  // pchisq(0.0157908, 1, lower.tail=FALSE)
    {1, 0.454936, 0.50000019934703699},  // pchisq(0.454936, 1, lower.tail=FALSE)
    {1, 2.70554, 0.10000021657900694},  // pchisq(2.70554, 1, lower.tail=FALSE)
    {1, 6.6349, 0.0099999809194220857},  // pchisq(6.6349, 1, lower.tail=FALSE)
    {1, 15.1367, 0.00010000027683591066},  // pchisq(15.1367, 1, lower.tail=FALSE)
    {2, 0.210721, 0.90000001409204378},  // pchisq(0.210721, 2, lower.tail=FALSE)
    {2, 1.38629, 0.50000109028116135},  // pchisq(1.38629, 2, lower.tail=FALSE)
    {2, 4.60517, 0.10000000929940499},  // pchisq(4.60517, 2, lower.tail=FALSE)
    {2, 9.21034, 0.010000001859881084},  // pchisq(9.21034, 2, lower.tail=FALSE)
    {2, 18.4207, 9.9999037202253203e-05},  // pchisq(18.4207, 2, lower.tail=FALSE)
    {3, 0.584374, 0.90000008519460639},  // pchisq(0.584374, 3, lower.tail=FALSE)
    {3, 2.36597, 0.50000073025034331},  // pchisq(2.36597, 3, lower.tail=FALSE)
    {3, 6.25139, 0.099999940051846717},  // pchisq(6.25139, 3, lower.tail=FALSE)
    {3, 11.3449, 0.0099998462373418699},  // pchisq(11.3449, 3, lower.tail=FALSE)
    {3, 21.1075, 0.00010000064407354449},  // pchisq(21.1075, 3, lower.tail=FALSE)
    {4, 1.06362, 0.90000050255768449},  // pchisq(1.06362, 4, lower.tail=FALSE)
    {4, 3.35669, 0.50000062350767616},  // pchisq(3.35669, 4, lower.tail=FALSE)
    {4, 7.77944, 0.10000001351277342},  // pchisq(7.77944, 4, lower.tail=FALSE)
    {4, 13.2767, 0.010000017972571749},  // pchisq(13.2767, 4, lower.tail=FALSE)
    {4, 23.5127, 0.00010000195590072128},  // pchisq(23.5127, 4, lower.tail=FALSE)
    {7, 2.83311, 0.89999973138282485},  // pchisq(2.83311, 7, lower.tail=FALSE)
    {7, 6.34581, 0.50000013508860119},  // pchisq(6.34581, 7, lower.tail=FALSE)
    {7, 12.017, 0.10000119842653409},  // pchisq(12.017, 7, lower.tail=FALSE)
    {7, 18.4753, 0.010000026224051085},  // pchisq(18.4753, 7, lower.tail=FALSE)
    {7, 29.8775, 0.00010000016498826535},  // pchisq(29.8775, 7, lower.tail=FALSE)
    {10, 4.86518, 0.9000001314424706},  // pchisq(4.86518, 10, lower.tail=FALSE)
    {10, 9.34182, 0.49999979251971294},  // pchisq(9.34182, 10, lower.tail=FALSE)
    {10, 15.9872, 0.099999401865923529},  // pchisq(15.9872, 10, lower.tail=FALSE)
    {10, 23.2093, 0.0099998316396121625},  // pchisq(23.2093, 10, lower.tail=FALSE)
    {10, 35.564, 0.00010000055002081152},  // pchisq(35.564, 10, lower.tail=FALSE)
    {25, 16.4734, 0.90000026288969381},  // pchisq(16.4734, 25, lower.tail=FALSE)
    {25, 24.3366, 0.49999923759548326},  // pchisq(24.3366, 25, lower.tail=FALSE)
    {25, 34.3816, 0.099999739301391166},  // pchisq(34.3816, 25, lower.tail=FALSE)
    {25, 44.3141, 0.010000012685558292},  // pchisq(44.3141, 25, lower.tail=FALSE)
    {25, 60.1403, 9.9999743038914674e-05},  // pchisq(60.1403, 25, lower.tail=FALSE)
    {51, 38.5604, 0.89999966021071176},  // pchisq(38.5604, 51, lower.tail=FALSE)
    {51, 50.3349, 0.50000019298931198},  // pchisq(50.3349, 51, lower.tail=FALSE)
    {51, 64.2954, 0.10000000499337526},  // pchisq(64.2954, 51, lower.tail=FALSE)
    {51, 77.386, 0.0099999238089792195},  // pchisq(77.386, 51, lower.tail=FALSE)
    {51, 97.3371, 9.9999957686473936e-05},  // pchisq(97.3371, 51, lower.tail=FALSE)
    {100, 82.3581, 0.90000050606282467},  // pchisq(82.3581, 100, lower.tail=FALSE)
    {100, 99.3341, 0.50000082795559042},  // pchisq(99.3341, 100, lower.tail=FALSE)
    {100, 118.498, 0.10000004224424444},  // pchisq(118.498, 100, lower.tail=FALSE)
    {100, 135.807, 0.0099995737292488118},  // pchisq(135.807, 100, lower.tail=FALSE)
    {100, 161.319, 9.9992979456849882e-05},  // pchisq(161.319, 100, lower.tail=FALSE)
};

const C2 kChiSqProbPeizerPratt[] = {
    {101, 62.7005, 0.99899998573375193},  // pchisq(62.7005, 101, lower.tail=FALSE)
    {101, 83.2675, 0.89999966266722486},  // pchisq(83.2675, 101, lower.tail=FALSE)
    {101, 100.334, 0.50000341797722314},  // pchisq(100.334, 101, lower.tail=FALSE)
    {101, 119.589, 0.099996327940083313},  // pchisq(119.589, 101, lower.tail=FALSE)
    {101, 136.971, 0.010000005899594438},  // pchisq(136.971, 101, lower.tail=FALSE)
    {101, 162.58, 0.00010000550874958982},  // pchisq(162.58, 101, lower.tail=FALSE)
    {150, 102.113, 0.99900008801869711},  // pchisq(102.113, 150, lower.tail=FALSE)
    {150, 128.275, 0.9000005682178982},  // pchisq(128.275, 150, lower.tail=FALSE)
    {150, 149.334, 0.49999682818263924},  // pchisq(149.334, 150, lower.tail=FALSE)
    {150, 172.581, 0.10000193950186688},  // pchisq(172.581, 150, lower.tail=FALSE)
    {150, 193.208, 0.0099995917956905746},  // pchisq(193.208, 150, lower.tail=FALSE)
    {150, 223.112, 0.00010000177605337909},  // pchisq(223.112, 150, lower.tail=FALSE)
    {500, 407.947, 0.99899999520813731},  // pchisq(407.947, 500, lower.tail=FALSE)
    {500, 459.926, 0.90000070368400042},  // pchisq(459.926, 500, lower.tail=FALSE)
    {500, 499.333, 0.50000620654983141},  // pchisq(499.333, 500, lower.tail=FALSE)
    {500, 540.93, 0.10000162318274519},  // pchisq(540.93, 500, lower.tail=FALSE)
    {500, 576.493, 0.0099998562251569865},  // pchisq(576.493, 500, lower.tail=FALSE)
    {500, 626.243, 9.9996872381530942e-05},  // pchisq(626.243, 500, lower.tail=FALSE)
    {3000, 2766.32, 0.99899997622800873},  // pchisq(2766.32, 3000, lower.tail=FALSE)
    {3000, 2901.17, 0.899998923188149},  // pchisq(2901.17, 3000, lower.tail=FALSE)
    {3000, 2999.33, 0.50001730567155689},  // pchisq(2999.33, 3000, lower.tail=FALSE)
    {3000, 3099.69, 0.099993243558889333},  // pchisq(3099.69, 3000, lower.tail=FALSE)
    {3000, 3183.13, 0.010001295635369009},  // pchisq(3183.13, 3000, lower.tail=FALSE)
    {3000, 3296.66, 0.00010001542785785644},  // pchisq(3296.66, 3000, lower.tail=FALSE)
    {101, 100, 0.50942450397188377},  // pchisq(100, 101, lower.tail=FALSE)
    {150, 149, 0.50771511758816867},  // pchisq(149, 150, lower.tail=FALSE)
    {500, 499, 0.50421135256297767},  // pchisq(499, 500, lower.tail=FALSE)
};

// Relative to the smaller tail, so that p near 0 and near 1 are both held to the accuracy.
double TailTolerance(double expected, double relative) {
    return relative * std::min(expected, 1.0 - expected) + 1e-15;
}

TEST(SpecialFunctions, LogGammaMatchesRWithinTheLanczosError) {
    for (const C1& c : kLogGamma) EXPECT_NEAR(LogGamma(c.x), c.expected, 2.5e-10) << "x = " << c.x;
}

TEST(SpecialFunctions, BetaIMatchesPbeta) {
    // The continued fraction stops at a relative change of 3e-7.
    for (const C3& c : kBetaI)
        EXPECT_NEAR(BetaI(c.a, c.b, c.c), c.expected, TailTolerance(c.expected, 1e-6))
            << "a = " << c.a << " b = " << c.b << " x = " << c.c;
    EXPECT_EQ(BetaI(2.5, 3.0, 0.0), 0.0);
    EXPECT_EQ(BetaI(2.5, 3.0, 1.0), 1.0);
}

TEST(SpecialFunctions, NormalCdfStaysWithinItsPolynomialError) {
    // The seven-digit coefficients give at most about 2.1e-7 over the whole line.
    for (double x = -8.0; x <= 8.0; x += 0.01)
        EXPECT_NEAR(NormalCdf(x), 0.5 * std::erfc(-x / std::sqrt(2.0)), 2.5e-7) << "x = " << x;
}

TEST(SpecialFunctions, NormProb2MatchesPnorm) {
    for (const C1& c : kNormProb2) EXPECT_NEAR(NormProb2(c.x), c.expected, 5e-7) << "z = " << c.x;
}

TEST(SpecialFunctions, TProbMatchesPt) {
    for (const C2& c : kTProb)
        EXPECT_NEAR(TProb(c.a, c.b), c.expected, TailTolerance(c.expected, 1e-6)) << "df = " << c.a << " t = " << c.b;
    EXPECT_EQ(TProb(12.0, 0.0), 1.0);
}

TEST(SpecialFunctions, TProbEdges) {
    Kernel().SigMark = "***";
    EXPECT_EQ(TProb(0.5, 3.0), 1.0);
    EXPECT_EQ(Kernel().SigMark, "");
    EXPECT_EQ(TProb(std::numeric_limits<double>::quiet_NaN(), 3.0), 1.0);
    // From 100000 degrees of freedom on, the normal deviate's p.
    EXPECT_EQ(TProb(200000.0, 2.5), NormProb2(2.5));
    // The normal in place of t is off by about t*phi(t)*(t^2 + 1)/(4*df).
    EXPECT_NEAR(TProb(200000.0, 2.5), 0.012420124912362131, 2e-6);  // 2*pt(-2.5, 200000)
    EXPECT_EQ(Kernel().SigMark, "*");
}

TEST(SpecialFunctions, CorrProbMatchesPtOfTheTransformedR) {
    for (const C2& c : kCorrProb)
        EXPECT_NEAR(CorrProb(static_cast<int>(c.a), c.b), c.expected, TailTolerance(c.expected, 1e-6))
            << "df = " << c.a << " r = " << c.b;
    // r = 1 takes t = 100.
    EXPECT_EQ(CorrProb(10, 1.0), TProb(10.0, 100.0));
    EXPECT_NEAR(CorrProb(10, 1.0), 2.4496895554198477e-16, 1e-6 * 2.45e-16);  // 2*pt(-100, 10)
    Kernel().SigMark = "*";
    EXPECT_EQ(CorrProb(0, 0.9), 1.0);
    EXPECT_EQ(Kernel().SigMark, "");
}

TEST(SpecialFunctions, FProbExactBranchMatchesPf) {
    // Below 6 (or below 20 with fewer than 2000) degrees of freedom the incomplete beta is used.
    for (const C3& c : kFProbExact)
        EXPECT_NEAR(FProb(c.a, c.b, c.c), c.expected, TailTolerance(c.expected, 1e-6))
            << "F = " << c.a << " df = " << c.b << ", " << c.c;
}

TEST(SpecialFunctions, FProbPeizerPrattBranchIsCloseToPf) {
    // The normal approximation is good to about 2e-4 in p, and to a few percent of small p.
    for (const C3& c : kFProbPeizerPratt) {
        const double p = FProb(c.a, c.b, c.c);
        EXPECT_NEAR(p, c.expected, 3e-4) << "F = " << c.a << " df = " << c.b << ", " << c.c;
        if (c.expected > 1e-6 && c.expected < 0.01) {
            EXPECT_NEAR(p, c.expected, 0.05 * c.expected) << "F = " << c.a << " df = " << c.b << ", " << c.c;
        }
    }
}

TEST(SpecialFunctions, FProbTakesThePeizerPrattFormula) {
    // ppF in R is the published approximation written out with R's exact pnorm:
    // g <- function(u) { u <- abs(u); if (u < 1e-8) 1 else if (abs(u - 1) < 1e-8) 0 else (1 - u^2 + 2*u*log(u)) / (1 - u)^2 }
    // ppF <- function(F, n1, n2) {
    //   d <- (n1 + n2 - 2)/2; x <- n2/(n2 + n1*F); y <- 1 - x; a2 <- (n2 - 1)/2; a1 <- (n1 - 1)/2
    //   e <- y/n2 - x/n1 + (y - 0.5)/(n1 + n2); cc <- a2 + 1/6 - x*(d + 1/3) + 0.04*e
    //   v <- (1 + y*g(a2/(d*x)) + x*g(a1/(d*y))) / ((d + 1/6)*x*y)
    //   pnorm(if (v > 1e-8) cc*sqrt(v) else 0, lower.tail = FALSE) }
    const C3 cases[] = {
        {1.6, 6, 2000, 0.14301125569079912},     // ppF(1.6, 6, 2000)
        {2.4, 8, 5000, 0.013933719452443569},    // ppF(2.4, 8, 5000)
        {0.5, 2500, 7, 0.94843490887872373},     // ppF(0.5, 2500, 7)
        {1.05, 20, 20, 0.45709609612330687},     // ppF(1.05, 20, 20)
        {4, 40, 200, 3.8463721853991331e-11},    // ppF(4, 40, 200)
    };
    for (const C3& c : cases)
        EXPECT_NEAR(FProb(c.a, c.b, c.c), c.expected, 5e-7) << "F = " << c.a << " df = " << c.b << ", " << c.c;
}

TEST(SpecialFunctions, FProbEarlyExits) {
    Kernel().SigMark = "**";
    EXPECT_EQ(FProb(0.0, 3.0, 10.0), 1.0);
    EXPECT_EQ(Kernel().SigMark, "");
    // Both df at least 20 and F above 12: p is taken as 0 (pf(13, 30, 30, lower.tail=FALSE) = 1.9e-10).
    EXPECT_EQ(FProb(13.0, 30.0, 30.0), 0.0);
    EXPECT_EQ(Kernel().SigMark, "***");
    EXPECT_NEAR(FProb(13.0, 19.0, 30.0), 1.0772629676633191e-09, 1e-6 * 1.08e-9);  // pf(13, 19, 30, lower.tail=FALSE)
}

TEST(SpecialFunctions, ChiSqProbMatchesPchisq) {
    // Even df: exact series; odd df: series plus the normal tail (its error doubled).
    for (const C2& c : kChiSqProb)
        EXPECT_NEAR(ChiSqProb(static_cast<int>(c.a), c.b), c.expected, 5e-7) << "df = " << c.a << " x = " << c.b;
    for (double x : {0.3, 2.0, 7.5, 40.0}) EXPECT_NEAR(ChiSqProb(2, x), std::exp(-x / 2.0), 1e-15);
    EXPECT_NEAR(ChiSqProb(1, 3.841459), 0.05, 5e-7);
}

TEST(SpecialFunctions, ChiSqProbFromDf101IsThePeizerPrattApproximation) {
    for (const C2& c : kChiSqProbPeizerPratt) {
        const double p = ChiSqProb(static_cast<int>(c.a), c.b);
        EXPECT_NEAR(p, c.expected, 1e-6) << "df = " << c.a << " x = " << c.b;
        EXPECT_NEAR(p, c.expected, 1e-3 * std::min(c.expected, 1.0 - c.expected) + 1e-5)
            << "df = " << c.a << " x = " << c.b;
    }
    // ppChi(x, df) in R: d <- x - df + 2/3 - 0.08/df; D <- (df - 1)*log((df - 1)/x) + x - df + 1
    //                    pnorm(d*sqrt(D)/abs(x - df + 1), lower.tail = FALSE)
    const C2 formula[] = {
        {101, 80, 0.93903409597145182},    // ppChi(80, 101)
        {150, 170, 0.12607783042376505},   // ppChi(170, 150)
        {500, 560, 0.032354783834399221},  // ppChi(560, 500)
    };
    for (const C2& c : formula)
        EXPECT_NEAR(ChiSqProb(static_cast<int>(c.a), c.b), c.expected, 5e-7) << "df = " << c.a << " x = " << c.b;
}

TEST(SpecialFunctions, ChiSqProbAtDfMinusOneIsAboveOneHalf) {
    // x = df - 1 lies below the median, so p exceeds 0.5 there as everywhere near it.
    EXPECT_NEAR(ChiSqProb(150, 149.0), 0.50771511758816867, 2e-5);  // pchisq(149, 150, lower.tail=FALSE)
    EXPECT_NEAR(ChiSqProb(500, 499.0), 0.50421135256297767, 2e-5);  // pchisq(499, 500, lower.tail=FALSE)
    EXPECT_GT(ChiSqProb(150, 149.0), ChiSqProb(150, 149.001));
    EXPECT_LT(ChiSqProb(150, 149.0), ChiSqProb(150, 148.999));
}

TEST(SpecialFunctions, ChiSqProbEarlyExits) {
    Kernel().SigMark = "+";
    EXPECT_EQ(ChiSqProb(3, 0.0), 1.0);
    EXPECT_EQ(Kernel().SigMark, "");
    EXPECT_EQ(ChiSqProb(10, 2000.0), 0.0);
    EXPECT_EQ(Kernel().SigMark, "***");
    Kernel().SigMark.clear();
    EXPECT_EQ(ChiSqProb(0, 0.5), 0.0);
    EXPECT_EQ(Kernel().SigMark, "***");
}

TEST(SpecialFunctions, InvChiSqMatchesQchisq) {
    struct Case {
        int level, df;
        double expected;
    };
    const Case cases[] = {
        {1, 1, 2.7055434540954155},  // qchisq(0.1, 1, lower.tail=FALSE)
        {2, 1, 3.8414588206941258},  // qchisq(0.05, 1, lower.tail=FALSE)
        {3, 1, 6.6348966010212127},  // qchisq(0.01, 1, lower.tail=FALSE)
        {4, 1, 10.827566170662729},  // qchisq(0.001, 1, lower.tail=FALSE)
        {1, 2, 4.6051701859880918},  // qchisq(0.1, 2, lower.tail=FALSE)
        {2, 2, 5.991464547107979},  // qchisq(0.05, 2, lower.tail=FALSE)
        {3, 2, 9.2103403719761818},  // qchisq(0.01, 2, lower.tail=FALSE)
        {4, 2, 13.815510557964274},  // qchisq(0.001, 2, lower.tail=FALSE)
        {1, 5, 9.2363568997811196},  // qchisq(0.1, 5, lower.tail=FALSE)
        {2, 5, 11.070497693516351},  // qchisq(0.05, 5, lower.tail=FALSE)
        {3, 5, 15.086272469388993},  // qchisq(0.01, 5, lower.tail=FALSE)
        {4, 5, 20.515005652432876},  // qchisq(0.001, 5, lower.tail=FALSE)
        {1, 10, 15.987179172105263},  // qchisq(0.1, 10, lower.tail=FALSE)
        {2, 10, 18.307038053275146},  // qchisq(0.05, 10, lower.tail=FALSE)
        {3, 10, 23.209251158954359},  // qchisq(0.01, 10, lower.tail=FALSE)
        {4, 10, 29.588298445074418},  // qchisq(0.001, 10, lower.tail=FALSE)
        {1, 30, 40.256023738711797},  // qchisq(0.1, 30, lower.tail=FALSE)
        {2, 30, 43.772971825742182},  // qchisq(0.05, 30, lower.tail=FALSE)
        {3, 30, 50.892181311517085},  // qchisq(0.01, 30, lower.tail=FALSE)
        {4, 30, 59.70306430442993},  // qchisq(0.001, 30, lower.tail=FALSE)
        {1, 99, 117.40688318677893},  // qchisq(0.1, 99, lower.tail=FALSE)
        {2, 99, 123.22522145336183},  // qchisq(0.05, 99, lower.tail=FALSE)
        {3, 99, 134.64161685578912},  // qchisq(0.01, 99, lower.tail=FALSE)
        {4, 99, 148.2303591651017},  // qchisq(0.001, 99, lower.tail=FALSE)
        {1, 100, 118.49800381106213},  // qchisq(0.1, 100, lower.tail=FALSE)
        {2, 100, 124.34211340400407},  // qchisq(0.05, 100, lower.tail=FALSE)
        {3, 100, 135.80672317102679},  // qchisq(0.01, 100, lower.tail=FALSE)
        {4, 100, 149.44925277903869},  // qchisq(0.001, 100, lower.tail=FALSE)
        {1, 101, 119.58866724256318},  // qchisq(0.1, 101, lower.tail=FALSE)
        {2, 101, 125.45841940848237},  // qchisq(0.05, 101, lower.tail=FALSE)
        {3, 101, 136.97100384679408},  // qchisq(0.01, 101, lower.tail=FALSE)
        {4, 101, 150.66705566784546},  // qchisq(0.001, 101, lower.tail=FALSE)
        {1, 250, 279.05042531816406},  // qchisq(0.1, 250, lower.tail=FALSE)
        {2, 250, 287.88150052183079},  // qchisq(0.05, 250, lower.tail=FALSE)
        {3, 250, 304.93955573395715},  // qchisq(0.01, 250, lower.tail=FALSE)
        {4, 250, 324.83243656836299},  // qchisq(0.001, 250, lower.tail=FALSE)
        {1, 1000, 1057.723901381614},  // qchisq(0.1, 1000, lower.tail=FALSE)
        {2, 1000, 1074.6794488034409},  // qchisq(0.05, 1000, lower.tail=FALSE)
        {3, 1000, 1106.9689943522174},  // qchisq(0.01, 1000, lower.tail=FALSE)
        {4, 1000, 1143.9170926196791},  // qchisq(0.001, 1000, lower.tail=FALSE)
    };
    // The bisection inverts ChiSqProb, so the normal tail's error shows where the density is small.
    for (const Case& c : cases)
        EXPECT_NEAR(InvChiSq(c.level, c.df), c.expected, 5e-5 * c.expected) << "level " << c.level << " df " << c.df;
    EXPECT_THROW(InvChiSq(0, 3), std::invalid_argument);
}

TEST(SpecialFunctions, PStarsBoundariesAreInclusive) {
    const struct {
        double p;
        const char* mark;
    } cases[] = {
        {0.0, "***"}, {0.0009, "***"}, {0.001, "***"}, {0.0011, "**"}, {0.0099, "**"}, {0.01, "**"},
        {0.0100001, "*"}, {0.049, "*"}, {0.05, "*"}, {0.0500001, "+"}, {0.099, "+"}, {0.1, "+"},
        {0.1000001, ""}, {0.7, ""}, {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PStars(c.p), c.mark) << "p = " << c.p;
}

TEST(SpecialFunctions, PValueFunctionsLeaveTheirMark) {
    ResetKernelState();
    EXPECT_EQ(Kernel().SigMark, "");
    NormProb2(2.0);  // p = 0.0455
    EXPECT_EQ(Kernel().SigMark, "*");
    TProb(10.0, 4.0);  // p = 0.0025
    EXPECT_EQ(Kernel().SigMark, "**");
    ChiSqProb(4, 9.0);  // p = 0.061
    EXPECT_EQ(Kernel().SigMark, "+");
    FProb(1.0, 3.0, 10.0);
    EXPECT_EQ(Kernel().SigMark, "");
    ResetKernelState();
}

}  // namespace
}  // namespace tesmora::stats

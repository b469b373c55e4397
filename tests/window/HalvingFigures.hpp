// 2x + y = 0, x + 2y = 0 solved to 0,001 from (1, 1): x(k) = (−1/2)^k·(1, 1), the largest change
// 3·2^−k, exact in binary, halves every sweep; 3·2^−12 is the first below 0,001. The figures its
// report gives, told the approximation the last sweep began from, as the window tells it.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::string> HalvingFigures = {
    "Заданная точность достигнута.",
    "Количество итераций=12",
    "Точность=1,000E-03",
    "Наибольшее изменение на последней итерации=7,324E-04",
    "Условие сходимости выполняется во всех столбцах строго: метод сходится.",
    "Скорость сходимости q (изменение за итерацию умножается на q, итерации 6–12)=0,50000",
    "Гарантированная граница погрешности (строгое преобладание по столбцам, q₁=0,50000): "
    "|xj − xj*| ≤ 7,325E-04",
    "Оценка погрешности по наблюдаемой скорости (не гарантирована, q/(1−q)·изменение)=7,324E-04",
    "Невязка max|A·x−B| (в 80 битах)=7,324E-04",
};

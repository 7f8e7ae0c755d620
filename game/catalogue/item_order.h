#pragma once
// An item id with a quantity: one line of an order or one material a product needs. A line
// whose quantity is 0 or less asks for nothing.
struct ItemOrder {
    int idVatphams = 0;
    int soluong = 0;
};
